#pragma once

#include <cstdint>

// An IPv4 address of a class network (10/8, 172.16/12, 192.168/16), host order.
[[nodiscard]] constexpr bool PrivateIPv4(std::uint32_t address) {
    return (address >> 24) == 10 || (address >> 20) == ((172u << 4) | 1u) ||
           (address >> 16) == ((192u << 8) | 168u);
}
