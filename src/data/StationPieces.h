// How a loop over the stations within a user's operation is cut into pieces, with the
// progress dialog, the paints and Cancel between them, and how the pool shares a piece out.
#pragma once

#include <cstdint>

namespace veltrano {

// The stations of a loop's first piece where each station takes `pairs` station-edge pairs
// (every vertex of the model, for a loop over every body), with `threads` threads: 1,024, or
// fewer where the model is large, so that the first piece too takes no more than about a
// fifth of a second, but one station a thread at least.
int32_t firstStationPiece(int64_t pairs, unsigned threads);
// The stations of the piece after one of `piece` stations that took `seconds`: sized to take
// about a fifth of a second, at most four times and at least half the last, never fewer than
// one a thread (each of `threads` threads takes a station; a station that takes longer than
// that is not cut).
int32_t nextStationPiece(int32_t piece, double seconds, unsigned threads);
// The fewest stations the pool hands a thread at once from a piece of `piece` stations
// (parallelFor's grain): 256, or fewer where the piece is short, so that each of `threads`
// threads can take two shares. Costly stations make short pieces; with the pool's usual
// grain such a piece would run on one thread and, taking long, keep the next one short.
int32_t stationShareGrain(int32_t piece, unsigned threads);
// The stations of each share the pool hands out whole from a piece of `piece` stations, one
// of which takes a thread `stationSeconds` (0: not known yet): about a two-hundred-fiftieth
// of a second of work, so that the threads end a piece together (a thread slowed by the
// system holds up the rest for little), but 32 stations at least, and at most
// stationShareGrain.
int32_t stationShare(int32_t piece, unsigned threads, double stationSeconds);

} // namespace veltrano
