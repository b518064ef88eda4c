// The panel's slideshow group: the automatic and manual options, the delay bar, `Timer1` with
// its wait for the end of an audio comment, the direction and pause buttons, "Muet", and one
// step (`changdiapo`).
#include "viewer/controles.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/diaporama.h"
#include "viewer/procedures.h"
#include "viewer/reglages.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/terminer.h"
#include "shared/choixvisu.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/inivisu.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace album::viewer {

namespace {

// While an audio comment plays, the timer checks for its end this often.
constexpr int AttenteAudio = 100;

void relancer(QTimer *t, int ms) {
    t->stop();
    t->setInterval(ms);
    t->start();
}

} // namespace

void Controles::connecterDiapo() {
    auto relier = [this](auto *source, auto signal, auto gestionnaire) {
        connect(source, signal, this, fin::garde([this, gestionnaire] { gestionnaire(this); }));
    };
    // An option runs its handler when it becomes selected, by the user or by the program.
    connect(O_autodiapo, &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi)
            fin::executer([this] { O_autodiapo_Click(); });
    });
    connect(O_manueldiapo, &QRadioButton::toggled, this, [this](bool choisi) {
        if (choisi)
            fin::executer([this] { O_manueldiapo_Click(); });
    });
    relier(A_diapo, &QScrollBar::valueChanged, [](Controles *p) { p->A_diapo_Change(); });
    relier(Timer1, &QTimer::timeout, [](Controles *p) { p->Timer1_Timer(); });
    relier(B_diapar, &QPushButton::clicked, [](Controles *p) { p->B_diapar_Click(); });
    relier(B_diapav, &QPushButton::clicked, [](Controles *p) { p->B_diapav_Click(); });
    relier(B_pausediapo, &QPushButton::clicked, [](Controles *p) { p->B_pausediapo_Click(); });
    relier(C_mute, &QCheckBox::clicked, [](Controles *p) { p->C_mute_Click(); });
}

int Controles::delaidiapo() const {
    return -A_diapo->value();
}

void Controles::fixerdelai(int secondes) {
    A_diapo->setValue(-secondes);
}

static QString texteAuto(int delai) {
    return QStringLiteral("Auto:") + QString::number(delai) + QStringLiteral(" s");
}

void Controles::O_autodiapo_Click() {
    const int delai = delaidiapo();
    inivisu.modediapo = delai;
    O_autodiapo->setText(texteAuto(delai));
    if (editionaffich().muet)
        C_mute->setEnabled(true);
    B_pausediapo->setEnabled(true);
    Timer1->stop();
    // The delay again: a wait for an audio comment may have left 100 ms.
    Timer1->setInterval(delai * 1000);
    autorcom(false);
    sensdiapo = QStringLiteral("av");
    Timer1->start();
}

void Controles::O_manueldiapo_Click() {
    inivisu.modediapo = 0;
    O_autodiapo->setText(texteAuto(delaidiapo()));
    if (editionaffich().muet)
        C_mute->setEnabled(false);
    B_pausediapo->setEnabled(false);
    Timer1->stop();
    autorcom(true);
    if (O_manueldiapo->isChecked())
        sensdiapo.clear();
}

// In manual mode a new delay only rewrites the caption: the mode stays manual, the timer
// stopped; the delay applies when the automatic option is chosen.
void Controles::A_diapo_Change() {
    const int delai = delaidiapo();
    O_autodiapo->setText(texteAuto(delai));
    if (!O_autodiapo->isChecked()) {
        Timer1->setInterval(delai * 1000);
        return;
    }
    inivisu.modediapo = delai;
    relancer(Timer1, delai * 1000);
}

void Controles::Timer1_Timer() {
    const int delai = delaidiapo() * 1000;
    if (editionaffich().audio && fenphotos.avecaudio) {
        if (!fenphotos.finaudio) {
            relancer(Timer1, AttenteAudio);
            return;
        }
        inivisu.modediapo = delaidiapo();
        relancer(Timer1, delai);
    } else if (Timer1->interval() != delai) {
        relancer(Timer1, delai);
    }
    changdiapo();
}

// The comment window of the photo shown, when it has a comment (editions with audio).
void Controles::montrerCommentaire() {
    if (!editionaffich().audio || !(fenphotos.avectexte || fenphotos.avecaudio))
        return;
    formes::forme(QStringLiteral("texte"))->Show();
}

static void direction(Controles *p, const QString &sens) {
    p->sensdiapo = sens;
    if (p->O_autodiapo->isChecked()) {
        p->autorcom(false);
        p->Timer1->start();
        return;
    }
    p->changdiapo();
    p->Timer1->stop();
}

void Controles::B_diapar_Click() {
    direction(this, QStringLiteral("ar"));
    if (O_autodiapo->isChecked())
        montrerCommentaire();
}

void Controles::B_diapav_Click() {
    direction(this, QStringLiteral("av"));
    if (O_autodiapo->isChecked())
        montrerCommentaire();
}

void Controles::B_pausediapo_Click() {
    montrerCommentaire();
    autorcom(true);
    Timer1->stop();
}

void Controles::C_mute_Click() {
    if (C_mute->isChecked())
        fenphotos.finaudio = true;
}

// One step in the direction `sensdiapo`: the photo window reloaded on the next photo of the
// result (or its disc's placeholder), its comment, the panel's adjustments neutral.
void Controles::changdiapo() {
    if (const auto &edition = proceduresvisu().changdiapo) {
        edition();
        return;
    }
    Affich *a = frame();
    if (!a || choixvisu.nbtrouves < 1)
        return;
    qint32 rang = choixvisu.rangphoto;
    if (sensdiapo == QLatin1String("av"))
        rang = rang >= choixvisu.nbtrouves ? 1 : rang + 1;
    else if (sensdiapo == QLatin1String("ar"))
        rang = rang <= 1 ? choixvisu.nbtrouves : rang - 1;
    rang = std::clamp(rang, 1, choixvisu.nbtrouves);
    if (!a->trouverPhoto(choixvisu.trouve(rang)))
        return;
    const dao::Recordset &rs = a->D_photos.Recordset();
    const LigneVisu l = LecteurLignes(rs.champs(), editionvisu()).lire(rs);
    // The picture shown goes before the next one loads.
    if (Affichag *f = photoFenetre(0)) {
        f->L_photo->hide();
        f->L_photo->setPicture(Picture());
    }
    choixvisu.rangphoto = rang;
    choixdiapo(l);
    ouvaffich();
    Affichag *f = photoFenetre(0);
    if (f)
        f->ouvcom();
    razregl();
    neutraliser();
    if (f && !f->L_photo->picture().vide())
        f->L_photo->show();
    if (choixvisu.autredisque)
        a->setCaption(choixvisu.infoaffich);
    Timer1->start();
}

} // namespace album::viewer
