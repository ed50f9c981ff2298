<?xml version='1.0' encoding='utf-8'?>
<ISO15745ProfileContainer xmlns="http://www.canopen.org/xml/1.0" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <ISO15745Profile>
    <ProfileHeader>
      <ProfileIdentification>CANopen Device</ProfileIdentification>
      <ProfileRevision>1</ProfileRevision>
      <ProfileName>Drive</ProfileName>
      <ProfileSource />
      <ProfileClassID>Device</ProfileClassID>
      <ISO15745Reference>
        <ISO15745Part>1</ISO15745Part>
        <ISO15745Edition>1</ISO15745Edition>
        <ProfileTechnology>CANopen</ProfileTechnology>
      </ISO15745Reference>
    </ProfileHeader>
    <ProfileBody fileName="drive.xdd" fileCreator="An editor" fileCreationDate="2025-03-04" fileVersion="1" xsi:type="ProfileBody_Device_CANopen">
      <DeviceIdentity>
        <vendorName>Dravo</vendorName>
        <productName>Drive</productName>
      </DeviceIdentity>
      <ApplicationProcess>
        <dataTypeList>
          <derived uniqueID="DT_PERCENT" name="Percent">
            <label lang="en">Percent</label>
            <USINT />
          </derived>
        </dataTypeList>
        <parameterList>
          <parameter uniqueID="UID_PARAM_1000" access="read">
            <label lang="en">Device type</label>
            <UDINT />
            <defaultValue value="0x00020192" />
          </parameter>
          <parameter uniqueID="UID_PARAM_1008" access="const" defaultValue="Drive">
            <label lang="en">Manufacturer device name</label>
            <STRING />
          </parameter>
          <parameter uniqueID="UID_PARAM_1017" access="readWrite">
            <label lang="en">Producer heartbeat time</label>
            <UINT />
            <defaultValue value="0" />
          </parameter>
          <parameter uniqueID="UID_PARAM_101800" access="const">
            <label lang="en">Highest sub-index supported</label>
            <USINT />
            <defaultValue value="3" />
          </parameter>
          <parameter uniqueID="UID_PARAM_101801" access="read" defaultValue="0x00005A17">
            <label lang="en">Vendor-ID</label>
            <UDINT />
          </parameter>
          <parameter uniqueID="UID_PARAM_101802" access="read">
            <label lang="en">Product code</label>
            <UDINT />
          </parameter>
          <parameter uniqueID="UID_PARAM_101803" access="read">
            <label lang="en">Revision number</label>
            <UDINT />
          </parameter>
          <parameter uniqueID="UID_PARAM_160000" access="readWrite">
            <label lang="en">Number of mapped objects</label>
            <USINT />
            <defaultValue value="2" />
          </parameter>
          <parameter uniqueID="UID_PARAM_160001" access="readWrite">
            <label lang="en">Mapping entry 1</label>
            <UDINT />
            <defaultValue value="0x60400010" />
          </parameter>
          <parameter uniqueID="UID_PARAM_160002" access="readWrite">
            <label lang="en">Mapping entry 2</label>
            <UDINT />
            <defaultValue value="0x60600008" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2000" access="readWrite">
            <label lang="en">Brake enabled</label>
            <BOOL />
            <defaultValue value="0" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2001" access="readWrite">
            <label lang="en">Gain</label>
            <REAL />
            <defaultValue value="1.5" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2002" access="readWrite" defaultValue="2.25">
            <label lang="en">Fine gain</label>
            <LREAL />
          </parameter>
          <parameter uniqueID="UID_PARAM_2003" access="readWrite">
            <label lang="en">Offset</label>
            <SINT />
            <defaultValue value="-3" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2004" access="write">
            <label lang="en">Position</label>
            <DINT />
          </parameter>
          <parameter uniqueID="UID_PARAM_2005" access="readWrite">
            <label lang="en">RS232 frame timeout</label>
            <UINT />
            <defaultValue value="500" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2006" access="readWrite">
            <label lang="en">USB frame timeout</label>
            <UINT />
            <defaultValue value="7" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2007" access="read">
            <label lang="en">Run time</label>
            <ULINT />
            <defaultValue value="0" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2008" access="read">
            <label lang="en">Energy</label>
            <LINT />
            <defaultValue value="0" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2009" access="readWrite">
            <label lang="en">Flags</label>
            <DWORD />
            <defaultValue value="0x00000000" />
          </parameter>
          <parameter uniqueID="UID_PARAM_2010" access="readWrite">
            <label lang="en">Load</label>
            <dataTypeIDRef uniqueIDRef="DT_PERCENT" />
            <defaultValue value="50" />
          </parameter>
          <parameter uniqueID="UID_PARAM_6040" access="readWriteOutput">
            <label lang="en">Controlword</label>
            <UINT />
            <defaultValue value="0" />
          </parameter>
          <parameter uniqueID="UID_PARAM_6041" access="read">
            <label lang="en">Statusword</label>
            <UINT />
          </parameter>
          <parameter uniqueID="UID_PARAM_6061" access="readWriteInput">
            <label lang="en">Modes of operation display</label>
            <SINT />
            <defaultValue value="0" />
          </parameter>
        </parameterList>
      </ApplicationProcess>
    </ProfileBody>
  </ISO15745Profile>
  <ISO15745Profile>
    <ProfileHeader>
      <ProfileIdentification>CANopen CommunicationNetwork</ProfileIdentification>
      <ProfileRevision>1</ProfileRevision>
      <ProfileName>Drive</ProfileName>
      <ProfileSource />
      <ProfileClassID>CommunicationNetwork</ProfileClassID>
      <ISO15745Reference>
        <ISO15745Part>1</ISO15745Part>
        <ISO15745Edition>1</ISO15745Edition>
        <ProfileTechnology>CANopen</ProfileTechnology>
      </ISO15745Reference>
    </ProfileHeader>
    <ProfileBody fileName="drive.xdd" fileCreator="An editor" fileCreationDate="2025-03-04" fileVersion="1" xsi:type="ProfileBody_CommunicationNetwork_CANopen">
      <ApplicationLayers>
        <CANopenObjectList>
          <CANopenObject index="1000" name="Device type" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_1000" />
          <CANopenObject index="1008" name="Manufacturer device name" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_1008" />
          <CANopenObject index="1017" name="Producer heartbeat time" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_1017" />
          <CANopenObject index="1018" name="Identity object" objectType="9" subNumber="4">
            <CANopenSubObject subIndex="00" name="Highest sub-index supported" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_101800" />
            <CANopenSubObject subIndex="01" name="Vendor-ID" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_101801" />
            <CANopenSubObject subIndex="02" name="Product code" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_101802" />
            <CANopenSubObject subIndex="03" name="Revision number" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_101803" />
          </CANopenObject>
          <CANopenObject index="1600" name="RPDO mapping parameter" objectType="9" subNumber="3">
            <CANopenSubObject subIndex="00" name="Number of mapped objects" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_160000" />
            <CANopenSubObject subIndex="01" name="Mapping entry 1" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_160001" />
            <CANopenSubObject subIndex="02" name="Mapping entry 2" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_160002" />
          </CANopenObject>
          <CANopenObject index="2000" name="Brake enabled" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2000" />
          <CANopenObject index="2001" name="Gain" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2001" />
          <CANopenObject index="2002" name="Fine gain" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2002" />
          <CANopenObject index="2003" name="Offset" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2003" />
          <CANopenObject index="2004" name="Position" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2004" />
          <CANopenObject index="2005" name="RS232 frame timeout" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2005" actualValue="616" />
          <CANopenObject index="2006" name="USB frame timeout" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2006" dataType="0007" accessType="ro" defaultValue="9" />
          <CANopenObject index="2007" name="Run time" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2007" />
          <CANopenObject index="2008" name="Energy" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2008" />
          <CANopenObject index="2009" name="Flags" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2009" />
          <CANopenObject index="2010" name="Load" objectType="7" PDOmapping="no" uniqueIDRef="UID_PARAM_2010" />
          <CANopenObject index="6040" name="Controlword" objectType="7" PDOmapping="RPDO" uniqueIDRef="UID_PARAM_6040" />
          <CANopenObject index="6041" name="Statusword" objectType="7" PDOmapping="TPDO" uniqueIDRef="UID_PARAM_6041" />
          <CANopenObject index="6061" name="Modes of operation display" objectType="7" PDOmapping="TPDO" uniqueIDRef="UID_PARAM_6061" />
        </CANopenObjectList>
      </ApplicationLayers>
      <NetworkManagement>
        <CANopenGeneralFeatures granularity="8" nrOfRxPDO="4" nrOfTxPDO="4" />
      </NetworkManagement>
    </ProfileBody>
  </ISO15745Profile>
</ISO15745ProfileContainer>