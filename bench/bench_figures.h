// Figures of repeated runs as the benchmark programs print them: one "name: median" line with
// the least and the greatest run after it, so a script reads the median and a person sees the
// spread of a noisy machine.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

class Figure {
 public:
  void Add(double value) { values_.push_back(value); }
  bool Empty() const { return values_.empty(); }
  // The runs in the order they were added.
  const std::vector<double>& Values() const { return values_; }

  // The middle run; the mean of the two middle ones for an even count.
  double Median() const {
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  double Min() const { return *std::min_element(values_.begin(), values_.end()); }
  double Max() const { return *std::max_element(values_.begin(), values_.end()); }

  // "name: median (min a, max b, n runs)", each with `decimals` places.
  void Print(const char* name, int decimals = 3) const {
    if (values_.empty()) {
      return;
    }
    std::printf("%s: %.*f (min %.*f, max %.*f, %zu runs)\n", name, decimals, Median(), decimals,
                Min(), decimals, Max(), values_.size());
  }

 private:
  std::vector<double> values_;
};

}  // namespace bench
