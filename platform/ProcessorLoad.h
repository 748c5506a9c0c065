// Processor times of the whole machine and the load between two readings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Accumulated processor times in clock ticks. Kernel includes the idle time,
// so busy time = Kernel + User - Idle.
struct TProcessorTimes {
    std::uint64_t Idle = 0;
    std::uint64_t Kernel = 0;
    std::uint64_t User = 0;
};

// Reads the summary line ("cpu  user nice system idle iowait irq softirq
// steal ...") of the kernel's statistics text. Idle = idle + iowait; Kernel =
// system + irq + softirq + steal + Idle; User = user + nice.
std::optional<TProcessorTimes> ParseProcStat(std::string_view text);

// The machine's times now, from /proc/stat (or another file for tests).
std::optional<TProcessorTimes> ReadProcessorTimes(const std::string &path = "/proc/stat");

// Load in percent between successive readings. The stored times start at 0,
// so the first reading measures from the start of the machine.
class TProcessorLoad {
public:
    // A failed reading gives 0 and keeps the stored times. Two readings
    // without any elapsed time give the previous result again; the result
    // stays within 0 to 100 also when a counter went back.
    double Next(const std::optional<TProcessorTimes> &now);
    const TProcessorTimes &Stored() const { return FStored; }

private:
    TProcessorTimes FStored;
    double FLast = 0.0;
};
