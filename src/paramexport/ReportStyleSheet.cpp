// src/paramexport/ReportStyleSheet.cpp
#include "paramexport/ReportStyleSheet.h"

namespace arvo {

namespace {

// Texts of the report only ever pass through value-of with the default output escaping, so a
// text read from a file or a device never becomes markup.
constexpr char k_StyleSheet[] = R"XSL(<?xml version="1.0" encoding="utf-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="utf-8" indent="yes"/>

<xsl:template match="/ParameterExportImportReport">
<html>
<head>
<title><xsl:value-of select="ReportHeader/Title"/></title>
<style type="text/css">
body { font-family: Verdana, sans-serif; font-size: 10pt; }
h1, h2 { color: #FFFFFF; background-color: #5C5C5C; border-bottom: 2px solid #D0D0D0; padding: 2px 4px; }
th { font-weight: bold; background-color: #D0D0D0; text-align: left; }
td { background-color: #FFFFFF; border-bottom: 1px solid #D0D0D0; }
.title { font-weight: bold; }
</style>
</head>
<body>
<xsl:apply-templates select="ReportHeader"/>
<xsl:apply-templates select="FileErrorReport|DeviceErrorReport"/>
<xsl:apply-templates select="Network"/>
</body>
</html>
</xsl:template>

<xsl:template match="ReportHeader">
<h1><xsl:value-of select="Title"/></h1>
<table>
<xsl:for-each select="Date|File|Device">
<tr><td><xsl:value-of select="Label"/>:</td><td><xsl:value-of select="Value"/></td></tr>
</xsl:for-each>
</table>
<hr/>
</xsl:template>

<xsl:template match="FileErrorReport|DeviceErrorReport">
<p><span class="title"><xsl:value-of select="Title"/></span>
<xsl:if test="string(Description) != ''"><br/><xsl:value-of select="Description"/></xsl:if>
</p>
</xsl:template>

<xsl:template match="Network">
<xsl:if test="string(Name) != ''"><h2><xsl:value-of select="Name"/></h2></xsl:if>
<xsl:apply-templates select="WriteObjectErrorReport"/>
<xsl:apply-templates select="ReadObjectErrorReport"/>
<xsl:apply-templates select="ObjectConversionReport"/>
<xsl:apply-templates select="DirectAddressConversionReport"/>
</xsl:template>

<xsl:template name="headerCell">
<xsl:param name="label"/>
<xsl:param name="width"/>
<xsl:if test="string($label) != ''">
<th><xsl:if test="$width != ''"><xsl:attribute name="width"><xsl:value-of select="$width"/></xsl:attribute></xsl:if><xsl:value-of select="$label"/></th>
</xsl:if>
</xsl:template>

<xsl:template match="WriteObjectErrorReport|ReadObjectErrorReport">
<p class="title"><xsl:value-of select="Title"/></p>
<table width="98%">
<tr>
<xsl:call-template name="headerCell"><xsl:with-param name="label" select="Label[@element='Index']"/><xsl:with-param name="width" select="'60px'"/></xsl:call-template>
<xsl:call-template name="headerCell"><xsl:with-param name="label" select="Label[@element='SubIndex']"/><xsl:with-param name="width" select="'40px'"/></xsl:call-template>
<xsl:call-template name="headerCell"><xsl:with-param name="label" select="Label[@element='ParameterName']"/><xsl:with-param name="width" select="'350px'"/></xsl:call-template>
<xsl:if test="self::WriteObjectErrorReport">
<xsl:call-template name="headerCell"><xsl:with-param name="label" select="Label[@element='Value']"/><xsl:with-param name="width" select="'100px'"/></xsl:call-template>
</xsl:if>
<xsl:call-template name="headerCell"><xsl:with-param name="label" select="Label[@element='ErrorCode']"/><xsl:with-param name="width" select="'100px'"/></xsl:call-template>
<xsl:call-template name="headerCell"><xsl:with-param name="label" select="Label[@element='ErrorDescription']"/><xsl:with-param name="width" select="''"/></xsl:call-template>
</tr>
<xsl:for-each select="ObjectError">
<tr>
<xsl:if test="string(Index) != ''"><td><xsl:value-of select="Index"/></td></xsl:if>
<xsl:if test="string(SubIndex) != ''"><td><xsl:value-of select="SubIndex"/></td></xsl:if>
<xsl:if test="string(ParameterName) != ''"><td><xsl:value-of select="ParameterName"/></td></xsl:if>
<xsl:if test="parent::WriteObjectErrorReport and string(Value) != ''"><td><xsl:value-of select="Value"/></td></xsl:if>
<xsl:if test="string(ErrorCode) != ''"><td><xsl:value-of select="ErrorCode"/></td></xsl:if>
<xsl:if test="string(ErrorDescription) != ''"><td><xsl:value-of select="ErrorDescription"/></td></xsl:if>
</tr>
</xsl:for-each>
</table>
</xsl:template>

<xsl:template name="versionLine">
<p><span class="title"><xsl:value-of select="Title"/></span>
<xsl:text> </xsl:text><xsl:value-of select="Label[@element='Version']"/><xsl:text> </xsl:text><xsl:value-of select="OldVersion"/> -&gt; <xsl:value-of select="NewVersion"/></p>
</xsl:template>

<xsl:template match="ObjectConversionReport">
<xsl:call-template name="versionLine"/>
<table width="98%">
<tr>
<th width="60px"><xsl:value-of select="Label[@element='Index']"/></th>
<th width="40px"><xsl:value-of select="Label[@element='SubIndex']"/></th>
<th width="350px"><xsl:value-of select="Label[@element='ParameterName']"/></th>
<th width="100px"><xsl:value-of select="Label[@element='OldValue']"/></th>
<th><xsl:value-of select="Label[@element='NewValue']"/></th>
</tr>
<xsl:for-each select="ObjectConversion">
<tr><td><xsl:value-of select="Index"/></td><td><xsl:value-of select="SubIndex"/></td><td><xsl:value-of select="ParameterName"/></td><td><xsl:value-of select="OldValue"/></td><td><xsl:value-of select="NewValue"/></td></tr>
</xsl:for-each>
</table>
<xsl:if test="RemarkTitle">
<table width="98%">
<tr><th><xsl:value-of select="RemarkTitle"/></th></tr>
<xsl:for-each select="ObjectConversionRemark">
<tr><td>- <xsl:value-of select="Remark"/></td></tr>
</xsl:for-each>
</table>
</xsl:if>
</xsl:template>

<xsl:template match="DirectAddressConversionReport">
<xsl:call-template name="versionLine"/>
<table width="98%">
<tr>
<th width="200px"><xsl:value-of select="Label[@element='OldName']"/></th>
<th width="200px"><xsl:value-of select="Label[@element='OldAddress']"/></th>
<th width="200px"><xsl:value-of select="Label[@element='NewName']"/></th>
<th width="200px"><xsl:value-of select="Label[@element='NewAddress']"/></th>
</tr>
<xsl:for-each select="DirectAddressConversion">
<tr><td><xsl:value-of select="OldName"/></td><td><xsl:value-of select="OldAddress"/></td><td><xsl:value-of select="NewName"/></td><td><xsl:value-of select="NewAddress"/></td></tr>
</xsl:for-each>
</table>
</xsl:template>

</xsl:stylesheet>
)XSL";

}  // namespace

const char* GetParameterReportStyleSheet()
{
    return k_StyleSheet;
}

}  // namespace arvo
