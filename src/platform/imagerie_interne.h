#pragma once
// Helpers shared by the imaging files; not part of the layer's interface.

#include "platform/imagerie.h"

#include <algorithm>
#include <functional>

namespace album::imagerie::interne {

// Runs f(first, last) over [0, n) in slices on the machine's cores; small jobs stay on the
// calling thread. f must only write rows of its own slice.
void parLignes(int n, const std::function<void(int, int)>& f);

// The zone clipped to the picture; the whole picture without a zone. May be empty.
QRect zoneEffective(const Picture& image, const Zone& zone);

// Runs `f` on the part of the picture around `zone` grown by `marge` pixels (neighbourhood
// filters read there), then copies back only the pixels inside the zone.
void dansZone(Picture& image, const Zone& zone, int marge, const std::function<void(QImage&)>& f);

inline uchar borne(int v)
{
    return uchar(std::clamp(v, 0, 255));
}

// Bytes per pixel of a layer picture: 1 grey, 3 colour.
inline int octetsPixel(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8 ? 1 : 3;
}

} // namespace album::imagerie::interne
