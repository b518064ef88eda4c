// Painting and pointer of the image control.

#include "platform/controleimage/controleimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <cmath>

namespace album {

namespace {

// Display gamma g (times 100): level v shown as 255 * (v / 255)^(100 / g), so 180 lightens
// the mid-tones and 100 changes nothing.
std::array<uchar, 256> tableGamma(int gammaFois100) {
    // The gamma must be above 0, which imggamma ensures. With 180, level 128 becomes 174, while 0
    // and 255 stay where they are.
    std::array<uchar, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = uchar(std::lround(255.0 * std::pow(i / 255.0, 100.0 / gammaFois100)));
    return t;
}

// Takes one button for a press or release and the whole set for a move, where the values add up:
// left and right held give 3.
int bouton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int touches(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

// The picture as shown: with gamma 100 the picture itself, otherwise a copy through the gamma
// table, kept until the picture or the gamma changes. The picture is never touched.
const QImage &ImageControl::imageAffichee(const QSize &) {
    if (gamma_ == 100)
        return image_.image();
    // The cache key of a QImage changes with its content, so change() has nothing to tell the
    // cache.
    if (cleCache_ != image_.image().cacheKey() || gammaCache_ != gamma_ || cache_.isNull()) {
        const auto t = tableGamma(gamma_);
        // A deep copy, so that writing through scanLine cannot reach the picture.
        cache_ = image_.image().copy();
        // One byte per pixel in grey, three in colour; the padding at the end of a row is left
        // out.
        const int octets = cache_.width() * (image_.gris() ? 1 : 3);
        for (int y = 0; y < cache_.height(); ++y) {
            uchar *p = cache_.scanLine(y);
            for (int i = 0; i < octets; ++i)
                p[i] = t[p[i]];
        }
        // The key kept is the picture's, since the copy has a key of its own.
        cleCache_ = image_.image().cacheKey();
        gammaCache_ = gamma_;
    }
    return cache_;
}

void ImageControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), couleurFond_);
    if (!image_.vide()) {
        const QRect affichage = affichagePixels();
        // The clip and the smoothing are limited to the picture; the frames below are drawn
        // without them.
        p.save();
        p.setClipRect(clipPixels());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(affichage, imageAffichee(affichage.size()));
        p.restore();
    }
    if (zone_ && zoneCadre_ && !image_.vide()) {
        const QRect a = affichagePixels();
        // The zone is in picture pixels and must follow the display: with 1000 pixels shown over
        // 500 from x = 50, a zone at 200 is drawn at 50 + 200 * 0.5 = 150.
        const double ex = a.width() / double(image_.largeur());
        const double ey = a.height() / double(image_.hauteur());
        const QRectF z(a.x() + zone_->x() * ex, a.y() + zone_->y() * ey, zone_->width() * ex,
                       zone_->height() * ey);
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawRect(z);
    }
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (traceActif_)
        p.drawRect(trace_);
    if (enElastique_)
        p.drawRect(elastiqueCourant_);
}

void ImageControl::mousePressEvent(QMouseEvent *e) {
    // Remembered so that the release can tell whether its press was seen here.
    enfonces_ = e->buttons();
    const QPoint pos = e->position().toPoint();
    // The press is told first: a handler that arms the rubber band on this press gets it.
    emit sourisEnfoncee(bouton(e->button()), touches(e->modifiers()), versUnite(pos.x()),
                        versUnite(pos.y()));
    if (elastique_ && e->button() == Qt::LeftButton) {
        enElastique_ = true;
        debutElastique_ = pos;
        elastiqueCourant_ = QRect(pos, QSize(0, 0));
    }
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *e) {
    // Qt's default handler calls mousePressEvent, so the second press is also reported by
    // sourisEnfoncee, before doubleClic.
    QWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit doubleClic();
}

void ImageControl::mouseMoveEvent(QMouseEvent *e) {
    const QPoint pos = e->position().toPoint();
    if (enElastique_) {
        // Normalised, so the band can be dragged up or to the left of its start.
        elastiqueCourant_ = QRect(debutElastique_, pos).normalized();
        update();
    }
    emit sourisDeplacee(bouton(e->buttons()), touches(e->modifiers()), versUnite(pos.x()),
                        versUnite(pos.y()));
}

void ImageControl::mouseReleaseEvent(QMouseEvent *e) {
    const QPoint pos = e->position().toPoint();
    // Read before enfonces_ is replaced: at a release, e->buttons() no longer holds the released
    // button.
    const bool etaitEnfonce = enfonces_ & e->button();
    enfonces_ = e->buttons();
    emit sourisRelachee(bouton(e->button()), touches(e->modifiers()), versUnite(pos.x()),
                        versUnite(pos.y()));
    if (enElastique_ && e->button() == Qt::LeftButton) {
        enElastique_ = false;
        // Computed from the press and release points, not from the painted band: from 10 to 30
        // gives a width of 20. It is stored before elastiqueFini, so a handler can already read it
        // with imgrectelastique.
        rectElastique_ = imagerie::rectangleNormalise(debutElastique_.x(), debutElastique_.y(),
                                                      pos.x() - debutElastique_.x(),
                                                      pos.y() - debutElastique_.y());
        update();
        emit elastiqueFini(versUnite(rectElastique_));
    }
    // A click needs its press seen here and its release inside the control; dragging out cancels
    // it. It comes last, after the release and the end of the band.
    if (etaitEnfonce && rect().contains(pos))
        emit clic();
}

} // namespace album
