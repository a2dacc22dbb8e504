// Time per station-edge pair of the gravity and magnetic recomputations.
#include "BenchModel.h"

#include "model/MagMeasurement.h"
#include "model/Measurement.h"

#include <benchmark/benchmark.h>

namespace veltrano::bench {

namespace {

constexpr int kOneBody = 50;

template <class Station>
std::vector<Station> makeStations(BenchOwner& owner)
{
    std::vector<Station> stations;
    for (double x : stationXs()) {
        Station s;
        s.owner = &owner;
        s.x = x;
        s.z = 0;
        stations.push_back(std::move(s));
    }
    return stations;
}

// A station's full recomputation and one body's; the magnetic ones are given the field.
bool updateAll(Measurement& s, const MagneticSettings&) { return s.updateAll(); }
bool updateAll(MagMeasurement& s, const MagneticSettings& field) { return s.updateAll(field); }
void recalculateBody(Measurement& s, int32_t i, const MagneticSettings&) { s.recalculateBody(i); }
void recalculateBody(MagMeasurement& s, int32_t i, const MagneticSettings& field) { s.recalculateBody(i, field); }

void reportPairs(benchmark::State& state, double pairsPerIteration)
{
    state.counters["pairs"] = pairsPerIteration;
    // Seconds per station-edge pair.
    state.counters["per_pair"] = benchmark::Counter(
        pairsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every body at every station, as a data window's full recomputation.
template <class Station>
void fullModel(benchmark::State& state)
{
    const MagneticSettings field = benchField();
    BenchOwner owner;
    owner.bodies = makeBodies();
    std::vector<Station> stations = makeStations<Station>(owner);
    for (auto _ : state) {
        RecalculationPass pass;
        for (Station& s : stations)
            updateAll(s, field);
        benchmark::DoNotOptimize(stations.data());
        benchmark::ClobberMemory();
    }
    reportPairs(state, double(kStations) * kBodies * kVertices);
}

// One changed body at every station.
template <class Station>
void oneBody(benchmark::State& state)
{
    const MagneticSettings field = benchField();
    BenchOwner owner;
    owner.bodies = makeBodies();
    std::vector<Station> stations = makeStations<Station>(owner);
    for (Station& s : stations)
        updateAll(s, field);
    for (auto _ : state) {
        RecalculationPass pass;
        for (Station& s : stations)
            recalculateBody(s, kOneBody, field);
        benchmark::DoNotOptimize(stations.data());
        benchmark::ClobberMemory();
    }
    reportPairs(state, double(kStations) * kVertices);
}

} // namespace

// Wall-clock time, as gmt talwani2d is timed in compare-gmt.
BENCHMARK(fullModel<Measurement>)->Name("Gravity/FullModel")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(oneBody<Measurement>)->Name("Gravity/OneBody")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fullModel<MagMeasurement>)->Name("Magnetics/FullModel")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(oneBody<MagMeasurement>)->Name("Magnetics/OneBody")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace veltrano::bench
