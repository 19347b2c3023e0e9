#pragma once

#include <QByteArrayView>

#include <utility>

// What every careful write of a file needs on a raw descriptor: the platform's errors are
// EInOutError with the system's error number.

// Writes every byte, going on after a short write or a signal.
void Write(int fd, QByteArrayView bytes);
void FlushToDisk(int fd);

// Closes a descriptor on every way out; Close() reports the error of a close that fails.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor();
    [[nodiscard]] int Get() const noexcept { return fd_; }
    void Close();

private:
    int fd_;
};
