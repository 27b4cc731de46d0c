/*
 * Times splitting one fixed DateTime into six calendar fields, whose sum is kept so the work isn't
 * optimised away.
 */
#include <benchmark/benchmark.h>

#include "platform/time/DateTime.h"

static void BM_DateTimeToCivil(benchmark::State& state) {
  DateTime instant = DateTime::FromCivil(2026, 12, 22, 21, 57);
  for (auto _ : state) {
    int y, mo, d, h, mi, s;
    instant.ToCivil(y, mo, d, h, mi, s);
    benchmark::DoNotOptimize(y + mo + d + h + mi + s);
  }
}
BENCHMARK(BM_DateTimeToCivil);
