// The printer set-up dialog: which printer, which paper, which way up, and the margins the
// printer cannot print on. It stands for the printers panel of the system, so it sets up and
// never prints: no copies, page ranges or duplex, and its button reads "OK".
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialoguecommun/imprimante.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace album::imprimante {

namespace {

struct Papier {
    int code;
    const char *nom;
};
// Shown in this order, and the first entry is what an unlisted code falls back to. The codes must
// also be in the table that idPapier searches, or the paper would be measured and printed as A4.
constexpr Papier papiers[] = {
    {vbPRPSA4, "A4"},
    {vbPRPSA3, "A3"},
    {vbPRPSA5, "A5"},
    {vbPRPSB5, "B5"},
    {vbPRPSLetter, "Lettre US"},
    {vbPRPSLegal, "Légal US"},
};

// Converts through inches, with a French decimal comma: 283.5 twips x 25.4 / 1440 shows as "5,0
// mm".
QString millimetres(double twips) {
    return QLocale(QLocale::French).toString(twips * 25.4 / 1440.0, 'f', 1) + QStringLiteral(" mm");
}

// Holds the choice in its own controls and touches no printer setting; the caller gets the result
// through rendre. A change of printer, paper or orientation leads to montrerMarges, which reads
// all three controls again.
class BoiteConfiguration : public dialogues::BoiteDialogue {
public:
    explicit BoiteConfiguration(const CommonDialog &d) {
        setWindowTitle(QStringLiteral("Configuration de l'imprimante"));
        setAccessibleName(windowTitle());
        nom_ = liste(QStringLiteral("imprimante"), QStringLiteral("Imprimante"));
        for (const Peripherique &p : fabriqueParc().imprimantes)
            nom_->addItem(p.nom);
        // findText returns -1 for a printer not in the list, and max turns that into the first
        // entry.
        nom_->setCurrentIndex(std::max(0, nom_->findText(d.PrinterName)));
        papier_ = liste(QStringLiteral("papier"), QStringLiteral("Papier"));
        for (const Papier &p : papiers)
            papier_->addItem(QString::fromUtf8(p.nom), p.code);
        // The same fallback selects A4 for a code without an entry, such as vbPRPSUser.
        papier_->setCurrentIndex(std::max(0, papier_->findData(d.PaperSize)));
        portrait_ = choix(QStringLiteral("portrait"), QStringLiteral("Portrait"));
        paysage_ = choix(QStringLiteral("paysage"), QStringLiteral("Paysage"));
        (d.Orientation == vbPRORLandscape ? paysage_ : portrait_)->setChecked(true);
        marges_ = new QLabel(this);
        marges_->setObjectName(QStringLiteral("marges"));
        marges_->setAccessibleName(QStringLiteral("Marges de l'imprimante"));
        marges_->setWordWrap(true);
        // The controls must all exist by now, as this places them in the rows.
        disposer();
        // Called by hand because the signals are connected only afterwards, which also avoids
        // measuring while the lists are being filled.
        montrerMarges();
        connect(nom_, &QComboBox::currentIndexChanged, this, [this] { montrerMarges(); });
        connect(papier_, &QComboBox::currentIndexChanged, this, [this] { montrerMarges(); });
        // One button is enough: radio buttons with the same parent exclude each other, so choosing
        // either one toggles this one.
        connect(paysage_, &QRadioButton::toggled, this, [this] { montrerMarges(); });
    }

    // configurer calls this only after the dialog was accepted, so cancelling leaves d as it was.
    void rendre(CommonDialog &d) const override {
        d.PrinterName = nom_->currentText();
        d.PaperSize = papier_->currentData().toInt();
        d.Orientation = paysage_->isChecked() ? vbPRORLandscape : vbPRORPortrait;
    }

private:
    QComboBox *liste(const QString &nom, const QString &libelle) {
        // Created with the dialog as parent, which deletes it; the class keeps plain pointers.
        auto *c = new QComboBox(this);
        c->setObjectName(nom);
        c->setAccessibleName(libelle);
        return c;
    }
    QRadioButton *choix(const QString &nom, const QString &texte) {
        auto *b = new QRadioButton(texte, this);
        b->setObjectName(nom);
        return b;
    }
    void disposer() {
        auto *orientation = new QHBoxLayout;
        orientation->addWidget(portrait_);
        orientation->addWidget(paysage_);
        orientation->addStretch();
        auto *champs = new QFormLayout;
        champs->addRow(QStringLiteral("Imprimante:"), nom_);
        champs->addRow(QStringLiteral("Papier:"), papier_);
        champs->addRow(QStringLiteral("Orientation:"), orientation);
        champs->addRow(QStringLiteral("Marges:"), marges_);
        auto *boutons = new QDialogButtonBox(this);
        // The accept role ends in QDialog::accept, which makes exec return Accepted, the value
        // configurer tests. Being the default button, it also answers the Enter key.
        boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
        boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Installing this layout on the dialog gives the nested ones an owner, which is why they
        // are created without a parent.
        auto *tout = new QVBoxLayout(this);
        tout->addLayout(champs);
        tout->addWidget(boutons);
    }
    // What the printer cannot print on, for the page as chosen now.
    void montrerMarges() {
        // For a real printer the first request for a combination queries the driver; later ones
        // use the remembered edges. With no printer selected the name is empty and the margins
        // show as zero.
        const QMarginsF b =
            bordsImprimante(nom_->currentText(), papier_->currentData().toInt(),
                            paysage_->isChecked() ? vbPRORLandscape : vbPRORPortrait);
        marges_->setText(QStringLiteral("gauche %1, haut %2, droite %3, bas %4")
                             .arg(millimetres(b.left()), millimetres(b.top()),
                                  millimetres(b.right()), millimetres(b.bottom())));
    }

    QComboBox *nom_ = nullptr;
    QComboBox *papier_ = nullptr;
    QRadioButton *portrait_ = nullptr;
    QRadioButton *paysage_ = nullptr;
    QLabel *marges_ = nullptr;
};

} // namespace

// Builds widgets, so a QApplication must already exist; configurer checks that before calling.
std::unique_ptr<dialogues::BoiteDialogue> construireConfiguration(const CommonDialog &d) {
    return std::make_unique<BoiteConfiguration>(d);
}

} // namespace album::imprimante
