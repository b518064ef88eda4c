#pragma once
// The wedding edition's own marker and configuration procedures. They take the place of the
// shared ones in `briquane`: the shared `lectfichapp`, `majfichapp`, `lectini`, `creatini`,
// `creatinialb` and `lectinialb` call these when the wedding edition is bound, so callers use
// the shared names only.
//
//   marker `classbq\mariage.txt`, eight lines joined by CR LF (see marqueur.h)
//   `torviqua.ini` 13 lines, `mariage.ini` 19 lines (see configfich.h); numbers are read as
//   their leading number rounded to the nearest whole (halves to even)

#include "start/configfich.h"

#include <QSize>

namespace album {
class Picture;
}

namespace album::start::mariage {

void lectfichapp();
void majfichapp();
// Reads `torviqua.ini`: storage 3, backup 6, gamma 9 (10..300 else 180), compression 12
// (2..255 else 38). Missing: `creatini`.
void lectini();
// gamma 180, compression 2 (best quality), then writes `torviqua.ini`.
void creatini();
// gamma 180, modeaccueil "photo", then writes `mariage.ini` with "cdrom", "0" and the current
// print corrections; `sourcephotos` and `modediapo` in memory are left as they are.
void creatinialb();
// Reads `mariage.ini` (Chargement's reading).
CorrectionsLues lectinialb();
// `mariage.ini` after a printer calibration: the gamma in use, lines 6, 9 and 12 as the file
// holds them, the new corrections.
void ecrirecalibration(double deltah, double deltav);
// The texts of `torviqua.ini` (storage, backup, gamma, compression) and `mariage.ini`.
QString texteinisaisie(const ValeursIniSaisie &v);
QString texteinialbum(const ValeursIniAlbum &v);

// Size of a wedding thumbnail, pixels: a picture larger than 150 pixels on a side is brought to
// 150 on its larger side (a square one too), the other side in proportion to the nearest
// whole pixel, a half to the even neighbour, at least 1; a smaller picture keeps its size.
QSize tailleminiature(QSize photo);
// Writes the thumbnail of `photo` at the system path `cible`: Windows BMP, 24 bits per pixel,
// 8 for a greyscale picture. Failures pass to the caller.
void creatminiature(const Picture &photo, const QString &cible);

} // namespace album::start::mariage
