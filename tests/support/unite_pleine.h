#pragma once
// A unit with no room left, for the file a case writes while this object lives: every write
// to a regular file beyond `octets` bytes is refused by the kernel (the file size limit of the
// process; its signal ignored, so the write fails with EFBIG as a full disk fails with ENOSPC).
// Nothing else of the machine is touched; the limit and the signal's handling are put back.
#include <csignal>
#include <sys/resource.h>

namespace album::test {

class UnitePleine {
public:
    explicit UnitePleine(rlim_t octets = 0) {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = avant_;
        r.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~UnitePleine() {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }
    UnitePleine(const UnitePleine &) = delete;
    UnitePleine &operator=(const UnitePleine &) = delete;

private:
    rlimit avant_{};
    void (*signal_)(int) = SIG_DFL;
};

} // namespace album::test
