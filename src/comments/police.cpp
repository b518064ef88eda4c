/*
 * Asks for the font, size, style, effects and colour of a text and returns them as one
 * `ChoixPolice`. `choisirpolice` prepares the lists, then either shows the box or, when a dialogue
 * script is active, takes the answers from it. Both ways yield positions in those lists, which
 * `depuisIndex` turns back into values, so the lists offered and the lists decoded must be the
 * same, in the same order. An empty result means that the box was not accepted or that the script
 * did not give six answers.
 */
#include "comments/police.h"

#include "platform/dialogues/dialogues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace album::comments {

namespace {

// Also the name under which the script is asked for its answers, so changing it affects more than
// the window's title.
const QString Titre = QStringLiteral("POLICE");
const QString CouleurActuelle = QStringLiteral("Couleur actuelle");
// "Oui" must stay at position 1, the value `choisirpolice` tests for underline and strike-out.
const QStringList NonOui = {QStringLiteral("Non"), QStringLiteral("Oui")};

// The control's name doubles as its accessible description. The accessible name is set only when
// given; check boxes and buttons, which carry their own text, do without it.
void nommer(QWidget *w, const QString &nom, const QString &accessible = {}) {
    w->setObjectName(nom);
    w->setAccessibleDescription(nom);
    if (!accessible.isEmpty())
        w->setAccessibleName(accessible);
}

// Bold weighs 2 and italic 1, which gives the positions in `stylesPolice`: bold italic is 2 + 1 =
// 3, "Gras italique". `depuisIndex` does the reverse, so the three change together.
int indexStyle(const ChoixPolice &c) {
    return (c.gras ? 2 : 0) + (c.italique ? 1 : 0);
}

// The colour entries of the box: the 16, preceded by the text's own colour when it is none
// of them, so that confirming without touching the colour keeps it.
QList<std::pair<QString, QColor>> entreesCouleur(const QColor &actuelle) {
    // A copy, so that the entry added below never enters the shared list of `couleursPolice`.
    QList<std::pair<QString, QColor>> r = couleursPolice();
    const bool connue = std::any_of(
        r.begin(), r.end(), [&](const auto &c) { return c.second.rgb() == actuelle.rgb(); });
    // With a text in (10, 20, 30) the list has 17 entries: "Couleur actuelle" at 0 and "Noir"
    // moved to 1. Positions therefore hold only for the list made for this call. An invalid colour
    // adds no entry.
    if (!connue && actuelle.isValid())
        r.prepend({CouleurActuelle, actuelle});
    return r;
}

// Colours are compared by `rgb()`, which ignores transparency, as in `entreesCouleur`.
int indexCouleur(const QList<std::pair<QString, QColor>> &entrees, const QColor &c) {
    for (int i = 0; i < entrees.size(); ++i)
        if (entrees[i].second.rgb() == c.rgb())
            return i;
    return 0;
}

ChoixPolice depuisIndex(const QStringList &familles, const QStringList &tailles,
                        const QList<std::pair<QString, QColor>> &couleurs, int famille, int taille,
                        int style, bool souligne, bool barre, int couleur) {
    ChoixPolice c;
    // A position outside its list, such as the -1 of an empty box, gives the default instead of an
    // invalid access: Arial, size 10, or black, even when the colour list begins with the text's
    // own colour.
    c.famille = familles.value(famille, QStringLiteral("Arial"));
    c.taille = tailles.value(taille, QStringLiteral("10")).toDouble();
    // Style 3 is bold (3 >= 2) and italic (3 % 2 = 1); style 2 is bold only.
    c.gras = style >= 2;
    c.italique = style % 2 == 1;
    c.souligne = souligne;
    c.barre = barre;
    c.couleur = couleurs.value(couleur, couleursPolice().first()).second;
    return c;
}

QIcon pastille(const QColor &c) {
    QPixmap p(16, 16);
    p.fill(c);
    return QIcon(p);
}

// The box the owner sees.
std::optional<ChoixPolice> boite(QWidget *parent, const ChoixPolice &initial,
                                 const QStringList &familles, const QStringList &tailles,
                                 const QList<std::pair<QString, QColor>> &couleurs) {
    QDialog d(parent ? parent : QApplication::activeWindow());
    d.setWindowTitle(Titre);
    d.setAccessibleName(Titre);
    d.setObjectName(Titre);
    d.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *l = new QVBoxLayout(&d);
    auto *f = new QFormLayout;
    auto combo = [&d](const QString &nom, const QString &libelle, const QStringList &entrees,
                      int index) {
        auto *c = new QComboBox(&d);
        nommer(c, nom, libelle);
        c->addItems(entrees);
        // `indexOf` answers -1 for a value that is not in the list, and the box then starts on the
        // first entry: a size of 13 shows "8".
        c->setCurrentIndex(qMax(0, index));
        return c;
    };
    auto *cFamille = combo(QStringLiteral("L_police"), QStringLiteral("Police"), familles,
                           int(familles.indexOf(initial.famille)));
    // The size is looked up as text: 10 becomes "10", the form used in `taillesPolice`.
    auto *cTaille = combo(QStringLiteral("L_taille"), QStringLiteral("Taille"), tailles,
                          int(tailles.indexOf(QString::number(initial.taille))));
    auto *cStyle = combo(QStringLiteral("L_style"), QStringLiteral("Style"), stylesPolice(),
                         indexStyle(initial));
    auto *cCouleur = new QComboBox(&d);
    nommer(cCouleur, QStringLiteral("L_couleur"), QStringLiteral("Couleur"));
    for (const auto &c : couleurs)
        cCouleur->addItem(pastille(c.second), c.first);
    // The list passed in must be the one made from `initial.couleur`, so that a valid colour
    // outside the 16 is found here.
    cCouleur->setCurrentIndex(indexCouleur(couleurs, initial.couleur));
    auto *cSouligne = new QCheckBox(QStringLiteral("Souligné"), &d);
    nommer(cSouligne, QStringLiteral("C_souligne"));
    cSouligne->setChecked(initial.souligne);
    auto *cBarre = new QCheckBox(QStringLiteral("Barré"), &d);
    nommer(cBarre, QStringLiteral("C_barre"));
    cBarre->setChecked(initial.barre);
    f->addRow(QStringLiteral("Police :"), cFamille);
    f->addRow(QStringLiteral("Taille :"), cTaille);
    f->addRow(QStringLiteral("Style :"), cStyle);
    f->addRow(QStringLiteral("Effets :"), cSouligne);
    f->addRow(QString(), cBarre);
    f->addRow(QStringLiteral("Couleur :"), cCouleur);
    l->addLayout(f);
    auto *note = new QLabel(
        QStringLiteral("Les commentaires sont toujours écrits en Arial 10 :\nseuls la couleur et "
                       "le style choisis s'appliquent."),
        &d);
    l->addWidget(note);
    auto *b = new QDialogButtonBox(&d);
    QPushButton *ok = b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *annuler = b->addButton(QStringLiteral("ANNULER"), QDialogButtonBox::RejectRole);
    nommer(ok, QStringLiteral("B_ok"));
    nommer(annuler, QStringLiteral("B_annuler"));
    ok->setDefault(true);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(b);
    // `exec` returns once the box is closed. The controls belong to `d`, which lives until the end
    // of the function, so their state can still be read below.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return depuisIndex(familles, tailles, couleurs, cFamille->currentIndex(),
                       cTaille->currentIndex(), cStyle->currentIndex(), cSouligne->isChecked(),
                       cBarre->isChecked(), cCouleur->currentIndex());
}

} // namespace

// The first colour is also the default of `depuisIndex`, so black must stay in front.
const QList<std::pair<QString, QColor>> &couleursPolice() {
    static const QList<std::pair<QString, QColor>> c = {
        {QStringLiteral("Noir"), QColor(0, 0, 0)},
        {QStringLiteral("Bordeaux"), QColor(128, 0, 0)},
        {QStringLiteral("Vert"), QColor(0, 128, 0)},
        {QStringLiteral("Olive"), QColor(128, 128, 0)},
        {QStringLiteral("Bleu marine"), QColor(0, 0, 128)},
        {QStringLiteral("Violet"), QColor(128, 0, 128)},
        {QStringLiteral("Sarcelle"), QColor(0, 128, 128)},
        {QStringLiteral("Gris"), QColor(128, 128, 128)},
        {QStringLiteral("Argenté"), QColor(192, 192, 192)},
        {QStringLiteral("Rouge"), QColor(255, 0, 0)},
        {QStringLiteral("Citron vert"), QColor(0, 255, 0)},
        {QStringLiteral("Jaune"), QColor(255, 255, 0)},
        {QStringLiteral("Bleu"), QColor(0, 0, 255)},
        {QStringLiteral("Fuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("Aqua"), QColor(0, 255, 255)},
        {QStringLiteral("Blanc"), QColor(255, 255, 255)},
    };
    return c;
}

// The four named families are offered even when the system does not report them.
QStringList famillesPolice() {
    QStringList f = {QStringLiteral("Arial"), QStringLiteral("Courier"),
                     QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
    f += QFontDatabase::families();
    std::sort(f.begin(), f.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // `unique` removes only neighbours, hence the sort before it. It compares exactly, so two
    // names that differ by case both stay.
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

QStringList taillesPolice() {
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
}

QStringList stylesPolice() {
    return {QStringLiteral("Normal"), QStringLiteral("Italique"), QStringLiteral("Gras"),
            QStringLiteral("Gras italique")};
}

std::optional<ChoixPolice> choisirpolice(QWidget *parent, const ChoixPolice &initial) {
    const QStringList familles = famillesPolice();
    const QStringList tailles = taillesPolice();
    const auto couleurs = entreesCouleur(initial.couleur);
    if (!dialogues::script().actif())
        return boite(parent, initial, familles, tailles, couleurs);
    QStringList noms;
    for (const auto &c : couleurs)
        noms << c.first;
    // The order of these six lists fixes the meaning of `r`: family, size, style, underline,
    // strike-out, colour. It must match the call to `depuisIndex` below.
    const std::vector<int> r = dialogues::script().repondreChoix(
        Titre, {familles, tailles, stylesPolice(), NonOui, NonOui, noms});
    // Without exactly six answers, reading `r[0]` to `r[5]` could pass the end of the vector; the
    // caller gets the same empty result as for a cancelled box.
    if (r.size() != 6)
        return std::nullopt;
    return depuisIndex(familles, tailles, couleurs, r[0], r[1], r[2], r[3] == 1, r[4] == 1, r[5]);
}

} // namespace album::comments
