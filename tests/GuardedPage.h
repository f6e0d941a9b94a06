#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdint>

// A writable page followed by one that may not be touched: bytes placed just before End() fault
// at once when a reader runs past them.
class GuardedPage {
  public:
    GuardedPage() {
#ifdef _WIN32
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        size_ = info.dwPageSize;
        pages_ = VirtualAlloc(nullptr, 2 * size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        DWORD old = 0;
        if (pages_ && !VirtualProtect(End(), size_, PAGE_NOACCESS, &old))
            Release();
#else
        size_ = size_t(sysconf(_SC_PAGESIZE));
        pages_ =
            mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages_ == MAP_FAILED)
            pages_ = nullptr;
        else if (mprotect(End(), size_, PROT_NONE) != 0)
            Release();
#endif
    }
    ~GuardedPage() {
        Release();
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    bool Ready() const {
        return pages_ != nullptr;
    }
    // The first byte that may not be read.
    uint8_t* End() const {
        return static_cast<uint8_t*>(pages_) + size_;
    }

  private:
    void Release() {
        if (!pages_)
            return;
#ifdef _WIN32
        VirtualFree(pages_, 0, MEM_RELEASE);
#else
        munmap(pages_, 2 * size_);
#endif
        pages_ = nullptr;
    }

    void* pages_ = nullptr;
    size_t size_ = 0;
};
