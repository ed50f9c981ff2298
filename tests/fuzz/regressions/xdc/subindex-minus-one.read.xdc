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
            <co:CANopenSubObject subIndex="-1" name="Product code" objectType="7" dataType="0007" accessType="ro" PDOmapping="no" />
          </co:CANopenObject>
          <co:CANopenObject index="1600" name="RPDO mapping parameter" objectType="9" subNumber="3">
            <co:CANopenSubObject subIndex="00" name="Number of mapped objects" objectType="7" dataType="0005" accessType="rw" defaultValue="2" PDOmapping="no" />
            <co:CANopenSubObject subIndex="01" name="Mapping entry 1" objectType="7" dataType="0007" accessType="rw" defaultValue="0x60400010" PDOmapping="no" />
            <co:CANopenSubObject subIndex="02" name="Mapping entry 2" objectType="7" dataType="0007" accessType="rw" defaultValue="0x60600008" PDOmapping="no" />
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