#pragma once

#include <QString>

#include <functional>

class QWidget;
class TForm1;

// Runs `then` once, from the event loop, after the window's first paint has been handled: what
// the first frame does not show is kept out of the time to it.
void AfterFirstFrame(QWidget* window, std::function<void()> then);

// What start-up leaves until the window is on screen: the window icon (decoding its PNG makes Qt
// load every image-format plugin), the recovery copies a run before left, and the file given on
// the command line, opened at the maximised size so that its question fits that size. An empty
// path opens nothing.
void AfterFirstFrameOfProgram(TForm1* form, const QString& path);
