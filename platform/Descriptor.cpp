#include "Descriptor.h"

#include "Errors.h"

#include <cerrno>
#include <cstddef>
#include <utility>

#include <unistd.h>

void Write(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    auto size = static_cast<std::size_t>(bytes.size());
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError(errno);
        }
        if (done == 0) // never for a regular file; stops a loop that would not end
            throw EInOutError(EIO);
        data += done;
        size -= static_cast<std::size_t>(done);
    }
}

void FlushToDisk(int fd) {
    if (::fsync(fd) != 0)
        throw EInOutError(errno);
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

void Descriptor::Close() {
    const int fd = std::exchange(fd_, -1); // released even when close reports an error
    if (::close(fd) != 0)
        throw EInOutError(errno);
}
