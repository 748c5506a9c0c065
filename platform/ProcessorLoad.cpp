/*
 * Turns the kernel's statistics text into three summed tick counts and computes the busy share
 * between two such readings. ReadProcessorTimes hands only the file's first line to ParseProcStat,
 * and that is the line where the summary stands.
 */
#include "ProcessorLoad.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

std::optional<TProcessorTimes> ParseProcStat(std::string_view text)
{
    // The summary line is the one that begins with "cpu" and a blank.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Per-processor lines ("cpu0 ...") have no blank after "cpu", so they are skipped.
        if (line.size() > 4 && line.substr(0, 4) == "cpu ") {
            std::vector<std::uint64_t> v;
            // Parsing starts at the blank after "cpu"; any run of blanks separates the numbers.
            size_t i = 3;
            while (i < line.size()) {
                while (i < line.size() && line[i] == ' ')
                    ++i;
                if (i >= line.size())
                    break;
                std::uint64_t n = 0;
                auto [p, ec] = std::from_chars(line.data() + i, line.data() + line.size(), n);
                // A field that is not a number fails the whole line instead of being skipped.
                if (ec != std::errc())
                    return std::nullopt;
                v.push_back(n);
                i = size_t(p - line.data());
            }
            if (v.size() < 4)
                return std::nullopt;
            v.resize(8, 0);  // older kernels give fewer columns
            TProcessorTimes t;
            t.User = v[0] + v[1];
            t.Idle = v[3] + v[4];
            t.Kernel = v[2] + v[5] + v[6] + v[7] + t.Idle;
            return t;
        }
        pos = end + 1;
    }
    return std::nullopt;
}

std::optional<TProcessorTimes> ReadProcessorTimes(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::string first;
    std::getline(in, first);
    return ParseProcStat(first);
}

double TProcessorLoad::Next(const std::optional<TProcessorTimes> &now)
{
    if (!now)
        return 0.0;
    // Signed differences: Linux lets iowait (counted as idle, and so as
    // kernel) go back a little between two readings.
    const auto delta = [](std::uint64_t now, std::uint64_t before) {
        // The unsigned difference wraps, and the cast back to signed turns a small fall, for
        // example 5 - 7, into -2 instead of a huge count.
        return double(std::int64_t(now - before));
    };
    const double idle = delta(now->Idle, FStored.Idle);
    const double kernel = delta(now->Kernel, FStored.Kernel);
    const double user = delta(now->User, FStored.User);
    FStored = *now;
    const double total = kernel + user;
    // No elapsed ticks, or a fall larger than the rise, keeps the last result and avoids dividing
    // by zero.
    if (total <= 0.0)
        return FLast;
    // Example: idle 30, kernel 50 (the idle included), user 50 give a total of 100 and a load of
    // (100 - 30) / 100 = 70 %.
    FLast = std::clamp((total - idle) / total * 100.0, 0.0, 100.0);
    return FLast;
}
