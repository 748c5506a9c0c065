/*
 * Routes SIGTERM and SIGHUP to a handler run from the Qt event loop: the signal handler only
 * writes a byte to a non-blocking pipe, whose read end a socket notifier drains before calling the
 * stored handler. Once the pipe exists, later calls only replace the handler.
 */
#include "EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte into this pipe; the event loop reads
// it and runs the handler, where it may do anything.
int SignalPipe[2] = {-1, -1};

std::function<void()> &Handler()
{
    static std::function<void()> handler;
    return handler;
}

void NoteSignal(int)
{
    // Keeps errno for the interrupted code, since write may change it.
    const int kept = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = kept;
}

} // namespace

void RunOnTerminationSignals(std::function<void()> onSignal)
{
    Handler() = std::move(onSignal);
    if (SignalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        SignalPipe[0] = SignalPipe[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[64];
        // Drains every pending byte, so signals arriving together run the handler once.
        while (::read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (Handler())
            Handler()();
    });
    for (const int signal : {SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls interrupted by the signal resume rather than fail.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}
