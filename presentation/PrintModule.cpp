// The module "zifrano-print": printing, with Qt PrintSupport, out of the program's start-up.

#include "Modules.h"
#include "Worksheet.h"

extern "C" Q_DECL_EXPORT bool ZifranoPrintWorksheet(const TExerciseSet* set,
                                                    const QStringList& fileLines, QWidget* parent,
                                                    TShowError show) {
    ShowErrorsThrough(show);
    try {
        return PrintWorksheet(set ? WorksheetItems(*set) : WorksheetItems(fileLines), parent);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// The type the window calls it through.
[[maybe_unused]] static constexpr TPrintWorksheetEntry kChecked = &ZifranoPrintWorksheet;
