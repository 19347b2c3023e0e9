#pragma once

// The program's window for a bench: the application on a BenchDisplay.h display, starting from
// the default settings whatever the user's own are, and never writing them.

#include "BenchDisplay.h"
#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <optional>

class TBenchWindow {
public:
    // Makes the application offscreen on one screen of width x height, its display config and
    // settings in folder, and shows the window, made with services, settled on it; false when
    // the display cannot be set up or the window is not shown. argc must outlive this object,
    // as QApplication asks.
    bool Open(int& argc, char** argv, const QString& folder, int width, int height,
              const TFormServices& services = {}) {
        if (!UseOffscreenDisplay(folder, width, height))
            return false;
        qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toLocal8Bit());
        app_.emplace(argc, argv);
        InstallFontSubstitutions();
        form_.emplace(services);
        form_->show();
        if (!Settle(*form_, width)) {
            std::fprintf(stderr, "the window was not shown\n");
            return false;
        }
        return true;
    }

    TForm1& Form() { return *form_; }

private:
    // The window goes before the application it needs.
    std::optional<QApplication> app_;
    std::optional<TForm1> form_;
};
