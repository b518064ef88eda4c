// The button bar of the multimedia control.

#include "platform/son/son_barre.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace album::son {

QIcon iconeCommande(int dessin, QColor couleur) {
    QPixmap p(16, 16);
    // A new QPixmap has undefined content, so it must be cleared before drawing or stray pixels
    // could show around the shape.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Without a pen the shapes have no outline, so a rectangle covers exactly the size given to
    // it.
    g.setPen(Qt::NoPen);
    g.setBrush(couleur);
    switch (dessin) {
    case 0: {
        QPainterPath t;
        t.moveTo(4, 2);
        t.lineTo(14, 8);
        t.lineTo(4, 14);
        t.closeSubpath();
        g.drawPath(t);
        break;
    }
    case 1:
        g.drawRect(3, 2, 4, 12);
        g.drawRect(9, 2, 4, 12);
        break;
    case 2:
        g.drawRect(3, 3, 10, 10);
        break;
    default:
        // The disc replaces the brush set above, so `couleur` has no effect on it. Any number
        // other than 0, 1 or 2 draws it too.
        g.setBrush(QColor(200, 0, 0));
        g.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        break;
    }
    return QIcon(p);
}

MMControl::MMControl(QWidget *parent) : QWidget(parent) {
    play_ = bouton(QStringLiteral("Play"), QStringLiteral("Lecture"), 0);
    pause_ = bouton(QStringLiteral("Pause"), QStringLiteral("Pause"), 1);
    stop_ = bouton(QStringLiteral("Stop"), QStringLiteral("Arrêt"), 2);
    record_ = bouton(QStringLiteral("Record"), QStringLiteral("Enregistrement"), 3);
    // The signal is emitted before the command in all four handlers. A directly connected slot
    // finishes before Play runs, so what it changes on the device, such as the file name, is
    // already in place.
    connect(play_, &QToolButton::clicked, this, [this] {
        emit PlayClick();
        onde_.Play();
    });
    connect(pause_, &QToolButton::clicked, this, [this] {
        emit PauseClick();
        onde_.Pause();
    });
    connect(stop_, &QToolButton::clicked, this, [this] {
        emit StopClick();
        onde_.Stop();
    });
    connect(record_, &QToolButton::clicked, this, [this] {
        emit RecordClick();
        onde_.Record();
    });
    // Signal connected to signal: the device's completion code leaves the bar unchanged.
    connect(&onde_, &WaveAudio::Done, this, &MMControl::Done);
}

QToolButton *MMControl::bouton(const QString &nom, const QString &texte, int dessin) {
    // The bar is the parent and deletes the button with itself.
    auto *b = new QToolButton(this);
    b->setObjectName(nom);
    b->setAccessibleName(texte);
    b->setToolTip(texte);
    b->setIcon(iconeCommande(dessin));
    // The button can be reached with the Tab key, but a click does not take the focus from the
    // widget that has it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void MMControl::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    const QToolButton *boutons[] = {play_, pause_, stop_, record_};
    const int w = width(), h = height();
    for (int i = 0; i < 4; ++i) {
        // Both edges come from the full width, so the remainder is spread and no gap appears. A
        // width of 102 gives edges 0, 25, 51, 76 and 102, hence buttons 25, 26, 25 and 26 wide.
        const int x0 = w * i / 4, x1 = w * (i + 1) / 4;
        const_cast<QToolButton *>(boutons[i])->setGeometry(x0, 0, x1 - x0, h);
    }
}

// Qt's isEnabled is also false while a parent is disabled. These four getters can therefore answer
// false after a setter was given true, as long as the bar or its window is disabled.
bool MMControl::PlayEnabled() const {
    return play_->isEnabled();
}
bool MMControl::PauseEnabled() const {
    return pause_->isEnabled();
}
bool MMControl::StopEnabled() const {
    return stop_->isEnabled();
}
bool MMControl::RecordEnabled() const {
    return record_->isEnabled();
}
void MMControl::setPlayEnabled(bool v) {
    play_->setEnabled(v);
}
void MMControl::setPauseEnabled(bool v) {
    pause_->setEnabled(v);
}
void MMControl::setStopEnabled(bool v) {
    stop_->setEnabled(v);
}
void MMControl::setRecordEnabled(bool v) {
    record_->setEnabled(v);
}

} // namespace album::son
