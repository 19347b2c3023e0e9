/*
 * Draws numbers from the operating system's generator, holding no state.
 */
#include "SystemRandom.h"

#include <QRandomGenerator>

std::uint32_t TSystemRandom::Below(std::uint32_t n) {
    // The bound is exclusive: 6 gives 0 to 5; 0 gives 0.
    return n == 0 ? 0 : QRandomGenerator::system()->bounded(n);
}

std::uint32_t TSystemRandom::Any() {
    return QRandomGenerator::system()->generate();
}
