#pragma once

#include <chrono>
#include <iomanip>
#include <iostream>
#include <string_view>

namespace kavina::bench {

/// Runs the work once and prints its time beside its result, which keeps the optimiser from dropping it.
void Measure(std::string_view name, const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = work();
    const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
    std::cout << std::left << std::setw(44) << name << std::right << std::fixed << std::setprecision(1)
              << std::setw(10) << time.count() << " ms   (" << result << ")\n";
}

} // namespace kavina::bench
