// The module "zifrano-print": printing, with Qt PrintSupport, out of the program's start-up.

#include "Modules.h"
#include "Worksheet.h"

// Runs each print job behind a C entry point that first routes errors to the caller's report, then
// passes its arguments on and returns the job's own result. An exception is reported and turned
// into false here, so it does not cross into the calling program.
extern "C" Q_DECL_EXPORT bool ZifranoPrintWorksheet(const std::vector<TQuestion>& questions,
                                                    QWidget* parent, TShowError show,
                                                    TWorksheetVersion* version, QString* pdf) {
    ShowErrorsThrough(show);
    try {
        return PrintWorksheet(questions, parent, version, pdf);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

extern "C" Q_DECL_EXPORT bool ZifranoPrintSheets(const std::vector<TWorksheetSheet>& sheets,
                                                 QWidget* parent, TShowError show) {
    // Set on every call, since this may be the first entry used in the module, whose error report
    // is separate from the window's.
    ShowErrorsThrough(show);
    try {
        return PrintWorksheets(sheets, parent);
    } catch (...) {
        // Must run inside the handler, while the exception is still the current one.
        ReportCurrentException();
        return false;
    }
}

extern "C" Q_DECL_EXPORT bool ZifranoPrintDiplomas(const std::vector<TDiploma>& diplomas,
                                                   QWidget* parent, TShowError show) {
    ShowErrorsThrough(show);
    try {
        return PrintDiplomas(diplomas, parent);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

extern "C" Q_DECL_EXPORT bool ZifranoPrintReport(const QString& title, const QStringList& lines,
                                                 QWidget* parent, TShowError show) {
    ShowErrorsThrough(show);
    try {
        return PrintReport(title, lines, parent);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// The types the window calls them through.
[[maybe_unused]] static constexpr TPrintWorksheetEntry kChecked = &ZifranoPrintWorksheet;
// An extern "C" symbol carries no parameter types. These assignments stop the build when an entry
// and its declared pointer type drift apart.
[[maybe_unused]] static constexpr TPrintSheetsEntry kSheetsChecked = &ZifranoPrintSheets;
[[maybe_unused]] static constexpr TPrintDiplomasEntry kDiplomasChecked = &ZifranoPrintDiplomas;
[[maybe_unused]] static constexpr TPrintReportEntry kReportChecked = &ZifranoPrintReport;
