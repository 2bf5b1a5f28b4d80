#pragma once

namespace tarvonel {

// The most rows a fill or copy is given at once where speed matters. Qt's raster painter hands
// the filling of an area many rows tall (about 96 or more) to helper threads and waits for them;
// their start and wait cost several times the fill of a control's few hundred pixels. An area
// drawn in bands of at most this many rows is filled by the painting thread itself.
constexpr int PaintBandRows = 48;

} // namespace tarvonel
