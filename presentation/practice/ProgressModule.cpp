// The module "zifrano-progress": the progress chart, with Qt Charts, out of the program's
// start-up.

#include "Modules.h"
#include "ProgressWindow.h"

extern "C" Q_DECL_EXPORT QWidget* ZifranoProgressWindow(TResultsFile results, const QString& name,
                                                        QWidget* parent, TShowError show) {
    ShowErrorsThrough(show);
    return new TProgressWindow(std::move(results), name, parent);
}

// The type the window calls it through.
[[maybe_unused]] static constexpr TProgressWindowEntry kChecked = &ZifranoProgressWindow;
