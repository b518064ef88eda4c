// The real font dialog of ShowFont: name, style, size and, under cdlCFEffects, strike-through,
// underline and the colour of the text, as Windows' dialog had them.
#include "platform/dialoguecommun/dialoguecommun.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace album::dialogues {

// Built at the first call and kept until the program ends, so the reference stays valid. The order
// here is the order of the rows in the colour list.
const std::vector<CouleurNommee> &couleursPolice() {
    static const std::vector<CouleurNommee> c = {
        {"Noir", QColor(0, 0, 0)},          {"Bordeaux", QColor(128, 0, 0)},
        {"Vert", QColor(0, 128, 0)},        {"Olive", QColor(128, 128, 0)},
        {"Bleu marine", QColor(0, 0, 128)}, {"Violet", QColor(128, 0, 128)},
        {"Sarcelle", QColor(0, 128, 128)},  {"Gris", QColor(128, 128, 128)},
        {"Argent", QColor(192, 192, 192)},  {"Rouge", QColor(255, 0, 0)},
        {"Citron vert", QColor(0, 255, 0)}, {"Jaune", QColor(255, 255, 0)},
        {"Bleu", QColor(0, 0, 255)},        {"Fuchsia", QColor(255, 0, 255)},
        {"Aqua", QColor(0, 255, 255)},      {"Blanc", QColor(255, 255, 255)},
    };
    return c;
}

namespace {

// The grey frame keeps a white swatch visible on a white list. drawRect paints one pixel beyond
// the width and height given, hence the -1: 23 by 13 covers the 24 by 14 picture to its last
// pixel.
QIcon pastille(const QColor &couleur) {
    QPixmap p(24, 14);
    p.fill(couleur);
    QPainter peintre(&p);
    peintre.setPen(Qt::gray);
    peintre.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return QIcon(p);
}

// Our own font dialog rather than Qt's: Qt's matches a font to a style by the style's name
// and falls back on the family's first style when the names differ ("Normal" against "Book"),
// so a plain font came back italic, and a family the machine lacks ("Arial") came back as
// another one. Here the name typed is kept as it is and bold and italic are two plain choices.
class BoitePolice : public BoiteDialogue {
public:
    explicit BoitePolice(const CommonDialog &d);
    void rendre(CommonDialog &d) const override;

private:
    void construire();
    QWidget *colonne(const QString &titre, QLineEdit *edition, QListWidget *liste);
    void montrerExemple();
    void accepter();
    std::optional<double> taille() const;

    // When false, barre_, souligne_ and couleur_ are not created and stay null, so each use of
    // them must be guarded by this flag.
    bool effets_;
    QLineEdit *nom_ = nullptr;
    QListWidget *familles_ = nullptr;
    QLineEdit *styleTexte_ = nullptr;
    QListWidget *styles_ = nullptr;
    QLineEdit *taille_ = nullptr;
    QListWidget *tailles_ = nullptr;
    QCheckBox *barre_ = nullptr;
    QCheckBox *souligne_ = nullptr;
    QComboBox *couleur_ = nullptr;
    QLabel *exemple_ = nullptr;
};

// The row number carries the style: rows 2 and 3 are bold, odd rows are italic. The constructor,
// montrerExemple and rendre all count on this order, so changing it means changing them too.
const QStringList Styles = {QStringLiteral("Normal"), QStringLiteral("Italique"),
                            QStringLiteral("Gras"), QStringLiteral("Gras italique")};

// 10.5 is written "10,5" and 12 plainly "12". taille() turns the comma back into a point when it
// reads the box.
QString texteTaille(double points) {
    return QString::number(points).replace(QLatin1Char('.'), QLatin1Char(','));
}

// construire needs effets_ already set, and it connects the boxes and lists before the values are
// put in. Setting the name or the size here therefore also selects the matching row.
BoitePolice::BoitePolice(const CommonDialog &d)
    : BoiteDialogue(QApplication::activeWindow()), effets_(d.Flags & cdlCFEffects) {
    setObjectName(QStringLiteral("DialoguePolice"));
    setWindowTitle(d.DialogTitle.isEmpty() ? QStringLiteral("Police") : d.DialogTitle);
    construire();
    nom_->setText(d.FontName.isEmpty() ? QApplication::font().family() : d.FontName);
    // Bold counts 2 and italic 1: bold italic gives row 3, "Gras italique".
    styles_->setCurrentRow((d.FontBold ? 2 : 0) + (d.FontItalic ? 1 : 0));
    taille_->setText(texteTaille(d.FontSize > 0 ? d.FontSize : 10));
    if (effets_) {
        barre_->setChecked(d.FontStrikethru);
        souligne_->setChecked(d.FontUnderline);
        // A colour outside the list gets a row of its own, so that confirming without touching it
        // gives the same colour back. QColor(10, 20, 30) is not found, is added after the sixteen
        // named ones and becomes row 16.
        int choisie = couleur_->findData(d.Color);
        if (choisie < 0) {
            couleur_->addItem(pastille(d.Color), QStringLiteral("Personnalisée"), d.Color);
            choisie = couleur_->count() - 1;
        }
        couleur_->setCurrentIndex(choisie);
    }
    montrerExemple();
}

// The box and the list are created as children of the dialog; the layout moves them under this
// column's widget. The accessible name is the title without its shortcut mark and colon: "St&yle
// :" gives "Style".
QWidget *BoitePolice::colonne(const QString &titre, QLineEdit *edition, QListWidget *liste) {
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *etiquette = new QLabel(titre, w);
    etiquette->setBuddy(edition);
    l->addWidget(etiquette);
    l->addWidget(edition);
    l->addWidget(liste, 1);
    edition->setAccessibleName(
        QString(titre).remove(QLatin1Char('&')).remove(QStringLiteral(" :")));
    liste->setAccessibleName(edition->accessibleName());
    return w;
}

void BoitePolice::construire() {
    nom_ = new QLineEdit(this);
    nom_->setObjectName(QStringLiteral("nom"));
    familles_ = new QListWidget(this);
    familles_->setObjectName(QStringLiteral("familles"));
    familles_->addItems(QFontDatabase::families());
    styleTexte_ = new QLineEdit(this);
    // This box only repeats the row chosen in styles_, which is where the style is read from.
    styleTexte_->setReadOnly(true);
    styles_ = new QListWidget(this);
    styles_->setObjectName(QStringLiteral("styles"));
    styles_->addItems(Styles);
    taille_ = new QLineEdit(this);
    taille_->setObjectName(QStringLiteral("taille"));
    tailles_ = new QListWidget(this);
    tailles_->setObjectName(QStringLiteral("tailles"));
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        tailles_->addItem(QString::number(t));

    auto *haut = new QHBoxLayout;
    haut->addWidget(colonne(QStringLiteral("&Police :"), nom_, familles_), 3);
    haut->addWidget(colonne(QStringLiteral("St&yle :"), styleTexte_, styles_), 2);
    haut->addWidget(colonne(QStringLiteral("&Taille :"), taille_, tailles_), 1);
    auto *bas = new QHBoxLayout;
    // The colour list is filled before its signal is connected, so adding rows does not redraw the
    // sample.
    if (effets_) {
        auto *groupe = new QGroupBox(QStringLiteral("Effets"), this);
        auto *g = new QVBoxLayout(groupe);
        barre_ = new QCheckBox(QStringLiteral("&Barré"), groupe);
        barre_->setObjectName(QStringLiteral("barre"));
        souligne_ = new QCheckBox(QStringLiteral("&Souligné"), groupe);
        souligne_->setObjectName(QStringLiteral("souligne"));
        couleur_ = new QComboBox(groupe);
        couleur_->setObjectName(QStringLiteral("couleur"));
        couleur_->setAccessibleName(QStringLiteral("Couleur"));
        for (const CouleurNommee &c : couleursPolice())
            couleur_->addItem(pastille(c.couleur), QString::fromUtf8(c.nom), c.couleur);
        auto *etiquette = new QLabel(QStringLiteral("&Couleur :"), groupe);
        etiquette->setBuddy(couleur_);
        g->addWidget(barre_);
        g->addWidget(souligne_);
        g->addWidget(etiquette);
        g->addWidget(couleur_);
        bas->addWidget(groupe, 1);
        connect(barre_, &QCheckBox::toggled, this, [this] { montrerExemple(); });
        connect(souligne_, &QCheckBox::toggled, this, [this] { montrerExemple(); });
        connect(couleur_, &QComboBox::currentIndexChanged, this, [this] { montrerExemple(); });
    }
    auto *groupeExemple = new QGroupBox(QStringLiteral("Exemple"), this);
    auto *e = new QVBoxLayout(groupeExemple);
    exemple_ = new QLabel(QStringLiteral("AaBbÉéÀàYyZz"), groupeExemple);
    exemple_->setObjectName(QStringLiteral("exemple"));
    exemple_->setAlignment(Qt::AlignCenter);
    exemple_->setMinimumSize(220, 80);
    e->addWidget(exemple_);
    bas->addWidget(groupeExemple, 2);

    auto *boutons = new QDialogButtonBox(this);
    // ActionRole keeps this button out of the box's accepted signal. The click runs accepter,
    // which can refuse and leave the dialog open.
    QPushButton *ok = boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("annuler"));
    connect(ok, &QPushButton::clicked, this, [this] { accepter(); });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut, 1);
    tout->addLayout(bas);
    tout->addWidget(boutons);
    resize(560, 420);

    // The name box and the family list update each other. The comparison stops the exchange once
    // both hold the same text, and the empty test keeps a list without current row from erasing
    // the name.
    connect(familles_, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty() && nom_->text() != t)
            nom_->setText(t);
    });
    // The first search ignores case: typing "arial" selects "Arial", and the list then writes that
    // spelling into the box. A mere beginning such as "Cour" only scrolls the list, as selecting a
    // row would replace the text while the user types. A name that is not found stays in the box,
    // which is what rendre reads.
    connect(nom_, &QLineEdit::textChanged, this, [this](const QString &t) {
        const auto trouve = familles_->findItems(t, Qt::MatchFixedString);
        if (!trouve.isEmpty())
            familles_->setCurrentItem(trouve.front());
        else if (const auto debut = familles_->findItems(t, Qt::MatchStartsWith); !debut.isEmpty())
            familles_->scrollToItem(debut.front(), QAbstractItemView::PositionAtTop);
        montrerExemple();
    });
    connect(styles_, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        styleTexte_->setText(t);
        montrerExemple();
    });
    // The empty test matters: clearing the selection below sends an empty text here, and without
    // the test a typed "10,5" would be wiped.
    connect(tailles_, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            taille_->setText(t);
    });
    // A size outside the list clears the selection: with row "12" current, typing "12,5" leaves no
    // row chosen while the box keeps the text.
    connect(taille_, &QLineEdit::textChanged, this, [this](const QString &t) {
        const auto trouve = tailles_->findItems(t.trimmed(), Qt::MatchExactly);
        tailles_->setCurrentItem(trouve.isEmpty() ? nullptr : trouve.front());
        montrerExemple();
    });
}

// Accepts a comma or a point: "10,5" gives 10.5. An empty box, a word, "0" or "1639" gives no
// value. The limits are those named in the message of accepter, and both must change together.
std::optional<double> BoitePolice::taille() const {
    bool ok = false;
    const double t = QString(taille_->text().trimmed())
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toDouble(&ok);
    if (!ok || t < 1 || t > 1638)
        return std::nullopt;
    return t;
}

void BoitePolice::montrerExemple() {
    // The effect controls are connected before the sample label is created, so a call could come
    // while it is still null.
    if (!exemple_)
        return;
    QFont f(nom_->text());
    // A size half typed or out of range shows the sample at 10 points; only accepter complains
    // about it.
    f.setPointSizeF(taille().value_or(10));
    f.setBold(styles_->currentRow() >= 2);
    // With no row chosen, currentRow is -1. It is below 2, and -1 % 2 is -1, not 1, so the sample
    // is neither bold nor italic.
    f.setItalic(styles_->currentRow() % 2 == 1);
    if (effets_) {
        f.setStrikeOut(barre_->isChecked());
        f.setUnderline(souligne_->isChecked());
        QPalette p = exemple_->palette();
        // WindowText is the palette role a label draws its text with.
        p.setColor(QPalette::WindowText, couleur_->currentData().value<QColor>());
        exemple_->setPalette(p);
    }
    exemple_->setFont(f);
}

void BoitePolice::accepter() {
    // Only an empty name is refused. A family the machine lacks passes, since the name is kept as
    // typed.
    if (nom_->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Choisissez une police dans la liste."), vbOKOnly + vbExclamation,
               windowTitle());
        return;
    }
    if (!taille()) {
        MsgBox(QStringLiteral("La taille doit être un nombre compris entre 1 et 1638."),
               vbOKOnly + vbExclamation, windowTitle());
        return;
    }
    accept();
}

void BoitePolice::rendre(CommonDialog &d) const {
    d.FontName = nom_->text().trimmed();
    // After accepter the size is known to be readable, so the old value serves only if rendre is
    // called without that check.
    d.FontSize = taille().value_or(d.FontSize);
    d.FontBold = styles_->currentRow() >= 2;
    d.FontItalic = styles_->currentRow() % 2 == 1;
    // Without the effects box, underline, strike-through and colour keep the values the caller
    // had, and the null controls below are not touched.
    if (!effets_)
        return;
    d.FontUnderline = souligne_->isChecked();
    d.FontStrikethru = barre_->isChecked();
    d.Color = couleur_->currentData().value<QColor>();
}

} // namespace

// The caller owns the dialog, and must release it before the window that was active when it was
// built, which is its Qt parent.
std::unique_ptr<BoiteDialogue> construirePolice(const CommonDialog &d) {
    return std::make_unique<BoitePolice>(d);
}

} // namespace album::dialogues
