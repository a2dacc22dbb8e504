// What a user's operation that may be cancelled keeps of a station set's calculated values:
// of each station whose values its loops replace, the values it had before the first of
// them, packed (PackedSeries); a station a loop leaves as it was keeps nothing. Cancel puts
// them back bit for bit.
#pragma once

#include "model/BodyVectors.h"
#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/OneBased.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace veltrano {

// What a loop over the stations gives the recomputation of each, whatever their kind.
class KeptStations {
public:
    virtual ~KeptStations() = default;
    // Runs one(i) for i = 0..count-1, one after the other on the calling thread, one(i)
    // recomputing station keys[i] (and catching its failures); what each replaces of a
    // station not kept yet is kept first. Several threads may run it at once over
    // different stations.
    virtual void recompute(const int32_t* keys, int32_t count, const std::function<void(int32_t i)>& one) = 0;
};

template <class Station>
class KeptValues final : public KeptStations {
public:
    // For the stations given (a set's, which outlive it while it keeps).
    explicit KeptValues(OneBased<Station>& stations);

    void recompute(const int32_t* keys, int32_t count, const std::function<void(int32_t i)>& one) override;
    // The stations kept, and the bytes they take.
    int32_t stationsKept() const;
    std::size_t bytes() const;
    // Every kept station's values put back (stations beyond the set's count are skipped),
    // on all cores.
    void putBack();

private:
    // The stations one run of recompute kept, in the order it kept them.
    struct Pack {
        std::vector<uint8_t> bytes;
        // Magnetic values kept as they are (not the plain form the bytes hold).
        std::vector<BodyVectors> whole;
    };
    void putBack(Pack& pack);

    OneBased<Station>& stations_;
    // Per station (0..ubound() when keeping began): 1 once its values are kept.
    std::vector<uint8_t> kept_;
    mutable std::mutex mutex_;
    std::vector<Pack> packs_;
    int32_t stationsKept_ = 0;
};

extern template class KeptValues<Measurement>;
extern template class KeptValues<MagMeasurement>;

} // namespace veltrano
