// The module "zifrano-print": printing, with Qt PrintSupport, out of the program's start-up.

#include "Modules.h"
#include "Worksheet.h"

extern "C" Q_DECL_EXPORT bool ZifranoPrintWorksheet(const std::vector<TQuestion>& questions,
                                                    QWidget* parent, TShowError show,
                                                    TWorksheetVersion* version) {
    ShowErrorsThrough(show);
    try {
        return PrintWorksheet(questions, parent, version);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// The type the window calls it through.
[[maybe_unused]] static constexpr TPrintWorksheetEntry kChecked = &ZifranoPrintWorksheet;
