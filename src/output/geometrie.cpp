#include "output/geometrie.h"

#include "platform/base/vb.h"

#include <algorithm>
#include <cmath>

namespace album::output {

namespace {
constexpr double TwipsParMm = 56.7;
constexpr int Miniature = 140; // pixels, longer side of a thumbnail
} // namespace

int arrondi(double v) {
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode: halves to even
}

QString mm(double twips) {
    return vb::Format(twips / TwipsParMm, QStringLiteral("0.0"));
}

Marges calculmarges(const Feuille &f) {
    Marges r;
    MargImp &m = r.marges;
    m.margex = f.paysage ? arrondi((f.hauteur - f.hautimpr) / 2.0)
                         : arrondi((f.largeur - f.largimpr) / 2.0);
    m.margey = m.margex;
    m.marged = f.largeur - f.largimpr - m.margex + 15;
    m.margeb = f.hauteur - f.hautimpr - m.margex + 15;
    m.margeg = m.margex + 15;
    m.margeh = m.margey + 15;
    r.largutile = f.largimpr - 30;
    r.haututile = f.hautimpr - 30;
    return r;
}

QString textesurface(int largutile, int haututile) {
    return QStringLiteral("Surface imprimable:") + mm(largutile) + QStringLiteral(" x ") +
           mm(haututile) + QStringLiteral(" mm");
}

Page dimpage(int topsurface, int hautsurface, int largtwips, const Feuille &f) {
    (void)hautsurface;
    Page p;
    p.cellminiat = arrondi(topsurface / 11.0);
    const int c = p.cellminiat;
    p.largzone = largtwips - 2 * c;
    p.faffich = QRect(p.largzone, 0, 2 * c, 3 * c + 240);
    const int hautimprim = 7 * c + 240;
    p.fimprim = QRect(p.largzone, topsurface - hautimprim, 2 * c, hautimprim);
    if (f.largeur <= 0 || f.hauteur <= 0 || topsurface <= 0)
        return p;
    const double q = double(f.largeur) / f.hauteur;
    const double z = double(p.largzone) / topsurface;
    double l, h;
    if (q > z) {
        l = f.largeur > p.largzone ? p.largzone : f.largeur;
        h = l / q;
    } else {
        h = topsurface < f.hauteur ? topsurface : f.hauteur;
        l = h * q;
    }
    p.ppage = QRectF((p.largzone - l) / 2.0, (topsurface - h) / 2.0, l, h);
    return p;
}

double echelleimpression(const Feuille &f, const QRectF &ppage) {
    if (ppage.width() <= 0 || ppage.height() <= 0)
        return 1.0;
    return f.paysage ? f.largeur / ppage.width() : f.hauteur / ppage.height();
}

QRectF apercuimprimable(const Marges &m, const Feuille &f, double echimp) {
    return QRectF(m.marges.margex / echimp, m.marges.margey / echimp, (f.largimpr - 30) / echimp,
                  (f.hautimpr - 30) / echimp);
}

QSizeF premieretaille(double largphoto, double hautphoto, double largpage, double hautpage) {
    const double rapport = largphoto / hautphoto;
    if (hautphoto < hautpage && largphoto < largpage)
        return QSizeF(largphoto, hautphoto);
    if (largpage / hautpage < rapport)
        return QSizeF(largpage, largpage / rapport);
    return QSizeF(rapport * hautpage, hautpage);
}

bool limitelargeur(double largphoto, double hautphoto, int largutile, int haututile) {
    return hautphoto / haututile < largphoto / largutile;
}

Resolution resolution(int largpixels, int hautpixels) {
    Resolution r;
    r.largbon = arrondi(largpixels / 180.0 * 1440);
    r.largmax = arrondi(largpixels / 120.0 * 1440);
    r.hautbon = arrondi(hautpixels / 180.0 * 1440);
    r.hautmax = arrondi(hautpixels / 120.0 * 1440);
    return r;
}

QString textemaximum(const Resolution &r) {
    return QStringLiteral("Format maximal acceptable:") + mm(r.largmax) + QStringLiteral(" x ") +
           mm(r.hautmax) + QStringLiteral(" mm");
}

Format initformat(double largphoto, double hautphoto, int largutile, int haututile) {
    Format f;
    if (limitelargeur(largphoto, hautphoto, largutile, haututile)) {
        f.maximum = largutile;
        f.valeur = f.maximum <= largphoto ? f.maximum : arrondi(largphoto);
    } else {
        f.maximum = haututile;
        f.valeur = f.maximum <= hautphoto ? f.maximum : arrondi(hautphoto);
    }
    return f;
}

Places initmarge(double largphoto, double hautphoto, int largutile, int haututile, int margeg,
                 int margeh) {
    Places p;
    p.minH = margeg;
    p.minV = margeh;
    if (largphoto < largutile && hautphoto < haututile) {
        p.maxH = margeg + largutile - arrondi(largphoto);
        p.maxV = margeh + haututile - arrondi(hautphoto);
        return p;
    }
    const double rapport = largphoto / hautphoto;
    bool tropHaute;
    if (largphoto < largutile)
        tropHaute = true;
    else if (hautphoto < haututile)
        tropHaute = false;
    else
        tropHaute = !limitelargeur(largphoto, hautphoto, largutile, haututile);
    p.reduite = true;
    if (tropHaute) {
        p.hautplace = haututile;
        p.largplace = arrondi(p.hautplace * rapport);
    } else {
        p.largplace = largutile;
        p.hautplace = arrondi(p.largplace / rapport);
    }
    p.maxH = margeg + largutile - p.largplace;
    p.maxV = margeh + haututile - p.hautplace;
    return p;
}

QSizeF taillepour(int valeur, bool largeurlimite, double rapport) {
    return largeurlimite ? QSizeF(valeur, valeur / rapport) : QSizeF(valeur * rapport, valeur);
}

QSize maxima(int valeur, bool largeurlimite, double rapport, int largutile, int haututile,
             int margeg, int margeh) {
    const QSizeF t = taillepour(valeur, largeurlimite, rapport);
    return QSize(margeg + largutile - arrondi(t.width()), margeh + haututile - arrondi(t.height()));
}

Qualite qualite(int valeur, bool largeurlimite, const Resolution &r) {
    const int bon = largeurlimite ? r.largbon : r.hautbon;
    const int max = largeurlimite ? r.largmax : r.hautmax;
    if (valeur > max)
        return Qualite::Faible;
    if (valeur >= bon)
        return Qualite::Moyenne;
    return Qualite::Bonne;
}

QColor fond(Qualite q) {
    switch (q) {
    case Qualite::Faible:
        return QColor(255, 0, 0);
    case Qualite::Moyenne:
        return QColor(255, 221, 0);
    default:
        return QColor(0, 255, 0);
    }
}

QColor encre(Qualite q) {
    return q == Qualite::Faible ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QString texteformat(const QSizeF &imprime) {
    return QStringLiteral("Format :") + mm(imprime.width()) + QStringLiteral(" x ") +
           mm(imprime.height()) + QStringLiteral(" mm");
}

double pixpouce(int largpixels, double largformat) {
    return largformat > 0 ? largpixels / (largformat / 1440.0) : 0.0;
}

QString textenominal(int largpixels, int hautpixels, double pp) {
    return QStringLiteral("Format photo:") + QString::number(largpixels) + QStringLiteral(" x ") +
           QString::number(hautpixels) + QStringLiteral(" pixels:") +
           QString::number(static_cast<long long>(std::floor(pp))) +
           QStringLiteral(" pixels/pouce");
}

Centrage centrage(int valeur, bool largeurlimite, double rapport, int largpage, int hautpage,
                  const MargImp &m, int largutile, int haututile, int minformat) {
    Centrage c;
    int v = valeur;
    const QSizeF t = taillepour(v, largeurlimite, rapport);
    const int largdispo = largpage - 2 * m.marged;
    const int hautdispo = hautpage - 2 * m.margeb;
    if (t.width() > largdispo)
        v = largeurlimite ? largdispo : arrondi(largdispo / rapport);
    else if (t.height() > hautdispo)
        v = largeurlimite ? arrondi(hautdispo * rapport) : hautdispo;
    // The size stays within its bar, as the toolkit would keep it.
    v = std::clamp(v, minformat, std::max(minformat, largeurlimite ? largutile : haututile));
    c.valeur = v;
    const QSizeF w = taillepour(v, largeurlimite, rapport);
    const QSize max = maxima(v, largeurlimite, rapport, largutile, haututile, m.margeg, m.margeh);
    double gauche = (largpage - w.width()) / 2.0;
    double haut = (hautpage - w.height()) / 2.0;
    // The side derived through the ratio is compared with its maximum with its fraction.
    if (largeurlimite && haut > max.height())
        haut = max.height();
    if (!largeurlimite && gauche > max.width())
        gauche = max.width();
    // A left or top unprintable edge larger than the opposite one can put the centred place
    // below the bar's minimum: the photo then starts at the minimum, still on the printable area.
    c.gauche = std::clamp(arrondi(gauche), m.margeg, std::max(m.margeg, max.width()));
    c.haut = std::clamp(arrondi(haut), m.margeh, std::max(m.margeh, max.height()));
    return c;
}

QSize reductionminiature(QSize pixels) {
    const int l = pixels.width(), h = pixels.height();
    if (l <= Miniature && h <= Miniature)
        return pixels;
    if (h < l)
        return QSize(Miniature, std::max(1, arrondi(double(Miniature) * h / l)));
    return QSize(std::max(1, arrondi(double(Miniature) * l / h)), Miniature);
}

QRectF placeminiature(double r, int cellminiat, QPointF cellule) {
    if (r > 1) {
        const double h = cellminiat / r;
        return QRectF(cellule.x(), cellule.y() + (cellminiat - h) / 2, cellminiat, h);
    }
    const double l = cellminiat * r;
    return QRectF(cellule.x() + (cellminiat - l) / 2, cellule.y(), l, cellminiat);
}

QRect rectangleimpression(int gauche, int haut, int largeur, int hauteur, const MargImp &m,
                          double deltah, double deltav) {
    const int x = arrondi((gauche - m.margex) + deltah);
    const int y = arrondi((haut - m.margey) + deltav);
    return QRect(x, y, largeur, hauteur);
}

} // namespace album::output
