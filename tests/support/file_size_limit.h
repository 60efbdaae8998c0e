// A limit on the size of the files this process writes, for one scope: the fault a test
// gives a write that must fail part way, as on a full disk, whoever runs the test (root too).
#pragma once
#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

// While it lives, a write past `bytes` into any file fails with EFBIG (the SIGXFSZ that comes
// with it is ignored). Nothing else may write files meanwhile: keep the scope to the write.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &signal_);
    ::getrlimit(RLIMIT_FSIZE, &limit_);
    rlimit smaller = limit_;
    smaller.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &smaller);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &limit_);
    ::sigaction(SIGXFSZ, &signal_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct sigaction signal_ = {};
  rlimit limit_{};
};

}  // namespace testing_support
