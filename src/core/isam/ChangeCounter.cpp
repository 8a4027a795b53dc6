#include "core/isam/ChangeCounter.h"

#include "core/files/OwnFiles.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t PageBytes = 4096;

// Reading a mapped page that lies wholly beyond the end of the file raises SIGBUS. While a read
// of the counter runs, the handler jumps back to it; any other SIGBUS goes where it went before.
thread_local sigjmp_buf* readingCounter = nullptr;
struct sigaction before = {};

void onBusError(int signal, siginfo_t* info, void*)
{
    if (sigjmp_buf* jump = readingCounter) {
        readingCounter = nullptr;
        siglongjmp(*jump, 1);
    }
    sigaction(SIGBUS, &before, nullptr);
    if (info->si_code <= 0)
        raise(signal);  // sent, not a fault: a fault repeats itself on return
}

bool watchBusErrors()
{
    static const bool watching = [] {
        struct sigaction action = {};
        action.sa_sigaction = onBusError;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        return sigaction(SIGBUS, &action, &before) == 0;
    }();
    return watching;
}

} // namespace

ChangeCounter::~ChangeCounter()
{
    if (m_page)
        munmap(const_cast<unsigned char*>(m_page), PageBytes);
}

void ChangeCounter::map(const QString& path)
{
    if (m_tried)
        return;
    m_tried = true;
    if (!watchBusErrors())
        return;
    const int fd = own_files::openForReading(path);
    if (fd < 0)
        return;
    void* page = mmap(nullptr, PageBytes, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (page != MAP_FAILED)
        m_page = static_cast<const unsigned char*>(page);
}

bool ChangeCounter::read(std::uint32_t& value) const
{
    if (!m_page)
        return false;
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0) != 0) {
        // The handler left SIGBUS blocked; the next fault must reach it again.
        sigset_t bus;
        sigemptyset(&bus);
        sigaddset(&bus, SIGBUS);
        pthread_sigmask(SIG_UNBLOCK, &bus, nullptr);
        return false;
    }
    readingCounter = &jump;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const volatile unsigned char* bytes = m_page + 24;
    value = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    readingCounter = nullptr;
    return true;
}
