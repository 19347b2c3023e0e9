#pragma once

class QWidget;

// Puts the window into the maximised state, keeping it shown.
void MaximiseWindow(QWidget* window);

// Makes what the last changes did to the layout take effect now: a maximise reaches the
// widgets through the event queue, and layouts are deferred. User input stays queued.
void SettleLayout(QWidget* window);
