#include "platform/ajustement.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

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

void ajuster(QWidget *w, const QString &texte, int place) {
    QFont f = policeDeBase(w);
    while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(texte) > place)
        f.setPixelSize(f.pixelSize() - 1);
    w->setFont(f);
}

} // namespace

void texteAjuste(QLabel *etiquette, const QString &texte) {
    ajuster(etiquette, texte, etiquette->contentsRect().width() - 2 * etiquette->margin());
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

} // namespace album
