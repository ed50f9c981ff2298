// src/paramexport/ReportStyleSheet.h
#pragma once

// The XSL style sheet, compiled into the library, that turns the XML form of the parameter
// export/import report into one HTML page.

namespace arvo {

const char* GetParameterReportStyleSheet();

}  // namespace arvo
