#pragma once

class QLabel;

// Keeps the label's caption fitted to the label: whenever the label changes size (the window
// restored or resized, a side panel shown or hidden), its font is fitted again. The caption's
// text alone does not refit; whoever sets it fits it.
void RefitOnResize(QLabel* label);
