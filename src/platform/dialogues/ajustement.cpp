#include "platform/dialogues/ajustement.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>

namespace album {

namespace {

// The font the control had before any fitting: fitting starts from it every time, so a
// shorter caption gets the full size back.
QFont policeDeBase(QWidget *w) {
    static const char *const Base = "policeAvantAjustement";
    if (!w->property(Base).isValid())
        w->setProperty(Base, w->font());
    QFont f = w->property(Base).value<QFont>();
    if (f.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(f).pixelSize());
    return f;
}

// Smaller by one pixel at a time down to 7 pixels, each size tried at widths of 100 % down to
// 75 %: a long caption ("Angle= 0 degrés") stays readable in a narrow control.
QFont ajustee(QFont f, const QString &texte, int place) {
    for (int taille = f.pixelSize(); taille >= 7; --taille)
        for (int etirement = 100; etirement >= 75; etirement -= 5) {
            f.setPixelSize(taille);
            f.setStretch(etirement);
            if (QFontMetrics(f).horizontalAdvance(texte) <= place)
                return f;
        }
    return f;
}

void ajuster(QWidget *w, const QString &texte, int place) {
    w->setFont(ajustee(policeDeBase(w), texte, place));
}

} // namespace

// One pixel stays blank at the label's edge: the control beside it may start there.
void texteAjuste(QLabel *etiquette, const QString &texte) {
    ajuster(etiquette, texte, etiquette->contentsRect().width() - 2 * etiquette->margin() - 1);
    etiquette->setText(texte);
}

void texteAjuste(QAbstractButton *bouton, const QString &texte) {
    int place = bouton->width() - 6;
    if (qobject_cast<QRadioButton *>(bouton))
        place = bouton->width() - bouton->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                bouton->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) - 2;
    ajuster(bouton, texte, place);
    bouton->setText(texte);
}

void entetesAjustees(QTableWidget *grille) {
    // A cell's text stands inside the focus frame's margins and the grid line.
    const int marge =
        2 * (grille->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grille) + 1) + 2;
    QFont base = grille->font();
    if (base.pixelSize() <= 0)
        base.setPixelSize(QFontInfo(base).pixelSize());
    for (int c = 0; c < grille->columnCount() && grille->rowCount() > 0; ++c)
        if (QTableWidgetItem *i = grille->item(0, c); i && !i->text().isEmpty())
            i->setFont(ajustee(base, i->text(), grille->columnWidth(c) - marge));
}

} // namespace album
