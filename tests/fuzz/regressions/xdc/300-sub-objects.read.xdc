<?xml version='1.0' encoding='utf-8'?>
<co:ISO15745ProfileContainer xmlns:co="http://www.canopen.org/xml/1.0" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.canopen.org/xml/1.0 CANopen.xsd">
  <co:ISO15745Profile>
    <co:ProfileHeader>
      <co:ProfileIdentification>CANopen device profile</co:ProfileIdentification>
      <co:ProfileRevision>1.1</co:ProfileRevision>
      <co:ProfileName>Drive</co:ProfileName>
      <co:ProfileSource />
      <co:ProfileClassID>Device</co:ProfileClassID>
      <co:ISO15745Reference>
        <co:ISO15745Part>1</co:ISO15745Part>
        <co:ISO15745Edition>1</co:ISO15745Edition>
        <co:ProfileTechnology>CANopen</co:ProfileTechnology>
      </co:ISO15745Reference>
    </co:ProfileHeader>
    <co:ProfileBody fileName="drive.xdc" fileCreator="A tool" fileCreationDate="2025-03-04" fileCreationTime="10:11:12" fileVersion="2" xsi:type="ProfileBody_Device_CANopen">
      <co:DeviceIdentity>
        <co:vendorName>Dravo</co:vendorName>
        <co:vendorID>0x00005A17</co:vendorID>
        <co:productName>ARVO2 P 24/2</co:productName>
        <co:productID>0x71100000</co:productID>
        <co:version versionType="SW">0x2126</co:version>
        <co:version versionType="HW">0x7110</co:version>
      </co:DeviceIdentity>
    </co:ProfileBody>
  </co:ISO15745Profile>
  <co:ISO15745Profile>
    <co:ProfileHeader>
      <co:ProfileIdentification>CANopen communication network profile</co:ProfileIdentification>
      <co:ProfileRevision>1.1</co:ProfileRevision>
      <co:ProfileName>Drive</co:ProfileName>
      <co:ProfileSource />
      <co:ProfileClassID>CommunicationNetwork</co:ProfileClassID>
      <co:ISO15745Reference>
        <co:ISO15745Part>1</co:ISO15745Part>
        <co:ISO15745Edition>1</co:ISO15745Edition>
        <co:ProfileTechnology>CANopen</co:ProfileTechnology>
      </co:ISO15745Reference>
    </co:ProfileHeader>
    <co:ProfileBody fileName="drive.xdc" fileCreator="A tool" fileCreationDate="2025-03-04" fileCreationTime="10:11:12" fileVersion="2" xsi:type="ProfileBody_CommunicationNetwork_CANopen">
      <co:ApplicationLayers>
        <co:CANopenObjectList>
          <co:CANopenObject index="1000" name="Device type" objectType="7" dataType="0007" accessType="ro" defaultValue="0x00020192" PDOmapping="no" />
          <co:CANopenObject index="1018" name="Identity object" objectType="9" subNumber="3">
            <co:CANopenSubObject subIndex="00" name="Highest sub-index supported" objectType="7" dataType="0005" accessType="const" defaultValue="2" PDOmapping="no" />
            <co:CANopenSubObject subIndex="01" name="Vendor-ID" objectType="7" dataType="0007" accessType="ro" defaultValue="0x00005A17" PDOmapping="no" />
            <co:CANopenSubObject subIndex="02" name="Product code" objectType="7" dataType="0007" accessType="ro" PDOmapping="no" />
          </co:CANopenObject>
          <co:CANopenObject index="1600" name="RPDO mapping parameter" objectType="9" subNumber="300">
            <co:CANopenSubObject subIndex="00" name="Mapping entry 0" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="01" name="Mapping entry 1" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="02" name="Mapping entry 2" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="03" name="Mapping entry 3" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="04" name="Mapping entry 4" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="05" name="Mapping entry 5" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="06" name="Mapping entry 6" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="07" name="Mapping entry 7" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="08" name="Mapping entry 8" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="09" name="Mapping entry 9" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="0A" name="Mapping entry 10" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="0B" name="Mapping entry 11" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="0C" name="Mapping entry 12" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="0D" name="Mapping entry 13" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="0E" name="Mapping entry 14" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="0F" name="Mapping entry 15" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10" name="Mapping entry 16" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11" name="Mapping entry 17" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="12" name="Mapping entry 18" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="13" name="Mapping entry 19" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="14" name="Mapping entry 20" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="15" name="Mapping entry 21" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="16" name="Mapping entry 22" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="17" name="Mapping entry 23" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="18" name="Mapping entry 24" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="19" name="Mapping entry 25" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="1A" name="Mapping entry 26" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="1B" name="Mapping entry 27" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="1C" name="Mapping entry 28" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="1D" name="Mapping entry 29" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="1E" name="Mapping entry 30" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="1F" name="Mapping entry 31" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="20" name="Mapping entry 32" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="21" name="Mapping entry 33" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="22" name="Mapping entry 34" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="23" name="Mapping entry 35" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="24" name="Mapping entry 36" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="25" name="Mapping entry 37" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="26" name="Mapping entry 38" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="27" name="Mapping entry 39" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="28" name="Mapping entry 40" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="29" name="Mapping entry 41" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="2A" name="Mapping entry 42" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="2B" name="Mapping entry 43" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="2C" name="Mapping entry 44" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="2D" name="Mapping entry 45" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="2E" name="Mapping entry 46" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="2F" name="Mapping entry 47" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="30" name="Mapping entry 48" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="31" name="Mapping entry 49" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="32" name="Mapping entry 50" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="33" name="Mapping entry 51" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="34" name="Mapping entry 52" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="35" name="Mapping entry 53" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="36" name="Mapping entry 54" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="37" name="Mapping entry 55" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="38" name="Mapping entry 56" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="39" name="Mapping entry 57" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="3A" name="Mapping entry 58" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="3B" name="Mapping entry 59" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="3C" name="Mapping entry 60" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="3D" name="Mapping entry 61" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="3E" name="Mapping entry 62" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="3F" name="Mapping entry 63" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="40" name="Mapping entry 64" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="41" name="Mapping entry 65" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="42" name="Mapping entry 66" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="43" name="Mapping entry 67" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="44" name="Mapping entry 68" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="45" name="Mapping entry 69" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="46" name="Mapping entry 70" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="47" name="Mapping entry 71" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="48" name="Mapping entry 72" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="49" name="Mapping entry 73" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="4A" name="Mapping entry 74" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="4B" name="Mapping entry 75" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="4C" name="Mapping entry 76" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="4D" name="Mapping entry 77" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="4E" name="Mapping entry 78" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="4F" name="Mapping entry 79" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="50" name="Mapping entry 80" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="51" name="Mapping entry 81" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="52" name="Mapping entry 82" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="53" name="Mapping entry 83" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="54" name="Mapping entry 84" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="55" name="Mapping entry 85" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="56" name="Mapping entry 86" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="57" name="Mapping entry 87" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="58" name="Mapping entry 88" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="59" name="Mapping entry 89" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="5A" name="Mapping entry 90" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="5B" name="Mapping entry 91" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="5C" name="Mapping entry 92" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="5D" name="Mapping entry 93" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="5E" name="Mapping entry 94" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="5F" name="Mapping entry 95" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="60" name="Mapping entry 96" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="61" name="Mapping entry 97" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="62" name="Mapping entry 98" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="63" name="Mapping entry 99" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="64" name="Mapping entry 100" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="65" name="Mapping entry 101" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="66" name="Mapping entry 102" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="67" name="Mapping entry 103" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="68" name="Mapping entry 104" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="69" name="Mapping entry 105" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="6A" name="Mapping entry 106" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="6B" name="Mapping entry 107" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="6C" name="Mapping entry 108" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="6D" name="Mapping entry 109" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="6E" name="Mapping entry 110" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="6F" name="Mapping entry 111" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="70" name="Mapping entry 112" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="71" name="Mapping entry 113" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="72" name="Mapping entry 114" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="73" name="Mapping entry 115" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="74" name="Mapping entry 116" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="75" name="Mapping entry 117" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="76" name="Mapping entry 118" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="77" name="Mapping entry 119" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="78" name="Mapping entry 120" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="79" name="Mapping entry 121" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="7A" name="Mapping entry 122" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="7B" name="Mapping entry 123" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="7C" name="Mapping entry 124" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="7D" name="Mapping entry 125" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="7E" name="Mapping entry 126" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="7F" name="Mapping entry 127" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="80" name="Mapping entry 128" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="81" name="Mapping entry 129" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="82" name="Mapping entry 130" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="83" name="Mapping entry 131" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="84" name="Mapping entry 132" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="85" name="Mapping entry 133" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="86" name="Mapping entry 134" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="87" name="Mapping entry 135" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="88" name="Mapping entry 136" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="89" name="Mapping entry 137" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="8A" name="Mapping entry 138" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="8B" name="Mapping entry 139" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="8C" name="Mapping entry 140" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="8D" name="Mapping entry 141" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="8E" name="Mapping entry 142" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="8F" name="Mapping entry 143" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="90" name="Mapping entry 144" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="91" name="Mapping entry 145" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="92" name="Mapping entry 146" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="93" name="Mapping entry 147" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="94" name="Mapping entry 148" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="95" name="Mapping entry 149" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="96" name="Mapping entry 150" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="97" name="Mapping entry 151" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="98" name="Mapping entry 152" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="99" name="Mapping entry 153" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="9A" name="Mapping entry 154" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="9B" name="Mapping entry 155" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="9C" name="Mapping entry 156" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="9D" name="Mapping entry 157" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="9E" name="Mapping entry 158" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="9F" name="Mapping entry 159" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A0" name="Mapping entry 160" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A1" name="Mapping entry 161" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A2" name="Mapping entry 162" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A3" name="Mapping entry 163" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A4" name="Mapping entry 164" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A5" name="Mapping entry 165" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A6" name="Mapping entry 166" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A7" name="Mapping entry 167" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A8" name="Mapping entry 168" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="A9" name="Mapping entry 169" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="AA" name="Mapping entry 170" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="AB" name="Mapping entry 171" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="AC" name="Mapping entry 172" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="AD" name="Mapping entry 173" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="AE" name="Mapping entry 174" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="AF" name="Mapping entry 175" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B0" name="Mapping entry 176" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B1" name="Mapping entry 177" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B2" name="Mapping entry 178" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B3" name="Mapping entry 179" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B4" name="Mapping entry 180" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B5" name="Mapping entry 181" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B6" name="Mapping entry 182" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B7" name="Mapping entry 183" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B8" name="Mapping entry 184" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="B9" name="Mapping entry 185" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="BA" name="Mapping entry 186" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="BB" name="Mapping entry 187" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="BC" name="Mapping entry 188" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="BD" name="Mapping entry 189" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="BE" name="Mapping entry 190" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="BF" name="Mapping entry 191" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C0" name="Mapping entry 192" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C1" name="Mapping entry 193" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C2" name="Mapping entry 194" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C3" name="Mapping entry 195" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C4" name="Mapping entry 196" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C5" name="Mapping entry 197" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C6" name="Mapping entry 198" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C7" name="Mapping entry 199" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C8" name="Mapping entry 200" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="C9" name="Mapping entry 201" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="CA" name="Mapping entry 202" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="CB" name="Mapping entry 203" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="CC" name="Mapping entry 204" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="CD" name="Mapping entry 205" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="CE" name="Mapping entry 206" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="CF" name="Mapping entry 207" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D0" name="Mapping entry 208" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D1" name="Mapping entry 209" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D2" name="Mapping entry 210" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D3" name="Mapping entry 211" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D4" name="Mapping entry 212" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D5" name="Mapping entry 213" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D6" name="Mapping entry 214" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D7" name="Mapping entry 215" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D8" name="Mapping entry 216" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="D9" name="Mapping entry 217" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="DA" name="Mapping entry 218" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="DB" name="Mapping entry 219" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="DC" name="Mapping entry 220" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="DD" name="Mapping entry 221" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="DE" name="Mapping entry 222" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="DF" name="Mapping entry 223" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E0" name="Mapping entry 224" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E1" name="Mapping entry 225" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E2" name="Mapping entry 226" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E3" name="Mapping entry 227" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E4" name="Mapping entry 228" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E5" name="Mapping entry 229" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E6" name="Mapping entry 230" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E7" name="Mapping entry 231" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E8" name="Mapping entry 232" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="E9" name="Mapping entry 233" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="EA" name="Mapping entry 234" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="EB" name="Mapping entry 235" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="EC" name="Mapping entry 236" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="ED" name="Mapping entry 237" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="EE" name="Mapping entry 238" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="EF" name="Mapping entry 239" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F0" name="Mapping entry 240" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F1" name="Mapping entry 241" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F2" name="Mapping entry 242" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F3" name="Mapping entry 243" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F4" name="Mapping entry 244" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F5" name="Mapping entry 245" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F6" name="Mapping entry 246" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F7" name="Mapping entry 247" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F8" name="Mapping entry 248" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="F9" name="Mapping entry 249" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="FA" name="Mapping entry 250" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="FB" name="Mapping entry 251" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="FC" name="Mapping entry 252" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="FD" name="Mapping entry 253" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="FE" name="Mapping entry 254" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="FF" name="Mapping entry 255" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="100" name="Mapping entry 256" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="101" name="Mapping entry 257" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="102" name="Mapping entry 258" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="103" name="Mapping entry 259" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="104" name="Mapping entry 260" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="105" name="Mapping entry 261" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="106" name="Mapping entry 262" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="107" name="Mapping entry 263" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="108" name="Mapping entry 264" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="109" name="Mapping entry 265" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10A" name="Mapping entry 266" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10B" name="Mapping entry 267" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10C" name="Mapping entry 268" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10D" name="Mapping entry 269" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10E" name="Mapping entry 270" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="10F" name="Mapping entry 271" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="110" name="Mapping entry 272" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="111" name="Mapping entry 273" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="112" name="Mapping entry 274" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="113" name="Mapping entry 275" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="114" name="Mapping entry 276" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="115" name="Mapping entry 277" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="116" name="Mapping entry 278" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="117" name="Mapping entry 279" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="118" name="Mapping entry 280" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="119" name="Mapping entry 281" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11A" name="Mapping entry 282" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11B" name="Mapping entry 283" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11C" name="Mapping entry 284" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11D" name="Mapping entry 285" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11E" name="Mapping entry 286" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="11F" name="Mapping entry 287" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="120" name="Mapping entry 288" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="121" name="Mapping entry 289" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="122" name="Mapping entry 290" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="123" name="Mapping entry 291" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="124" name="Mapping entry 292" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="125" name="Mapping entry 293" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="126" name="Mapping entry 294" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="127" name="Mapping entry 295" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="128" name="Mapping entry 296" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="129" name="Mapping entry 297" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="12A" name="Mapping entry 298" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
            <co:CANopenSubObject subIndex="12B" name="Mapping entry 299" objectType="7" dataType="0007" accessType="rw" PDOmapping="no" />
          </co:CANopenObject>
          <co:CANopenObject index="2005" name="RS232 frame timeout" objectType="7" dataType="0006" accessType="rw" defaultValue="500" actualValue="444" PDOmapping="no" />
          <co:CANopenObject index="6040" name="Controlword" objectType="7" dataType="0006" accessType="rw" PDOmapping="RPDO" />
          <co:CANopenObject index="6041" name="Statusword" objectType="7" dataType="0006" accessType="ro" PDOmapping="TPDO" />
        </co:CANopenObjectList>
      </co:ApplicationLayers>
      <co:TransportLayers>
        <co:PhysicalLayer>
          <co:baudRate defaultValue="250 Kbps">
            <co:supportedBaudRate value="250 Kbps" />
            <co:supportedBaudRate value="1000 Kbps" />
          </co:baudRate>
        </co:PhysicalLayer>
      </co:TransportLayers>
      <co:NetworkManagement>
        <co:CANopenGeneralFeatures granularity="8" nrOfRxPDO="4" nrOfTxPDO="4" bootUpSlave="true" />
      </co:NetworkManagement>
    </co:ProfileBody>
  </co:ISO15745Profile>
</co:ISO15745ProfileContainer>