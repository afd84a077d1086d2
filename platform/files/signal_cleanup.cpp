#include "platform/files/signal_cleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace files {
namespace {

// Names live in fixed slots: a signal handler may neither allocate nor take
// a lock. A slot is claimed (Writing), filled, then published (Live); the
// handler reads only Live slots.
enum SlotState : int { Free, Writing, Live };

constexpr std::size_t kPathBytes = 4096;

struct Slot {
    std::atomic<int> state{Free};
    std::array<char, kPathBytes> path{};
};

constexpr int kSlots = 64;
std::array<Slot, kSlots> registry;

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void removeTemporaryFilesAndDie(int signal)
{
    for (Slot& slot : registry) {
        if (slot.state.load() == Live)
            ::unlink(slot.path.data());
    }
    // The handler was installed to run once (SA_RESETHAND): the signal, raised
    // again, ends the process as it would have without the handler.
    ::raise(signal);
}

void installHandlers()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signal : kSignals) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
                (current.sa_flags & SA_SIGINFO) != 0)
                continue;
            struct sigaction handler {};
            handler.sa_handler = removeTemporaryFilesAndDie;
            sigemptyset(&handler.sa_mask);
            handler.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &handler, nullptr);
        }
    });
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const QByteArray& nativePath)
{
    installHandlers();
    // A name too long for a slot, or more files at once than slots, is only
    // removed the ordinary way.
    if (static_cast<std::size_t>(nativePath.size()) >= kPathBytes)
        return;
    for (int index = 0; index < kSlots; ++index) {
        int expected = Free;
        if (registry[index].state.compare_exchange_strong(expected, Writing)) {
            std::memcpy(registry[index].path.data(), nativePath.constData(),
                        static_cast<std::size_t>(nativePath.size()) + 1);
            registry[index].state.store(Live);
            slot_ = index;
            return;
        }
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    if (slot_ >= 0)
        registry[slot_].state.store(Free);
}

} // namespace files
