// The photo e-mail window: sending to a loopback SMTP server, refusals, the history and the
// recipients, leaving.
#include "monde_envoi.h"

namespace album::test {
namespace {

// Sends photos from the e-mail window to an SMTP server on the same machine and checks the message
// received, the envoi history table, the grid and the dialog boxes. SetUp() gives the album a
// photo with a text and a sound comment, vacances12, and a bare one, autre. A sending test opens
// the window, chooses an event, then a photo, fills in the recipient and clicks B_envoi; a box
// expected on the way is scripted before the click that opens it. The derived fixtures override
// edition() alone, and their tests check what differs there, such as the subject and the note.
class EnvoiCourrier : public MondeEnvoi {
protected:
    void SetUp() override {
        MondeEnvoi::SetUp();
        // Without a listening server the sends would fail for the wrong reason, so the set-up
        // stops here.
        ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
        photo({QStringLiteral("vacances12"), QStringLiteral("Noces"), 1987, true, true},
              image(320, 240), 38);
        photo({QStringLiteral("autre")}, image(200, 100), 38);
        rtf(QStringLiteral("vacances12"), QStringLiteral("Le port de Dinan."));
        wav(QStringLiteral("vacances12"));
    }
    void historique(const QString &nom, const QString &adresse, const QString &photo,
                    const QString &date) {
        dao::Database db(output::basehisto());
        // Bound parameters let a name such as Jeanne d'Arc through without escaping its
        // apostrophe. The two closing zeros show as empty text and sound cells in the grid.
        db.Execute(QStringLiteral("INSERT INTO envoi VALUES (?, ?, ?, ?, 0, 0)"),
                   {nom, adresse, photo, date});
    }
    int lignesHistorique() {
        // The table is read through a connection of its own, so the count tells what was stored
        // and not what the grid shows.
        dao::Database db(output::basehisto());
        return db.OpenRecordset(QStringLiteral("envoi")).RecordCount();
    }
};

TEST_F(EnvoiCourrier, PhotoEtCommentairesEnvoyes) {
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    ASSERT_TRUE(e->C_texte->isVisible());
    ASSERT_TRUE(e->C_audio->isVisible());
    ASSERT_TRUE(clic(e->C_texte));
    ASSERT_TRUE(clic(e->C_audio));
    // Names hovered after the choice change nothing sent.
    ASSERT_TRUE(survoler(QStringLiteral("autre")));
    destinataire(QStringLiteral("Anne Durand"), QStringLiteral("anne@exemple.fr"));
    // The prepared file and the note are both taken before the click, so that the message is
    // compared with what the window held at the moment of sending.
    const QByteArray prepare = travail();
    const QString note = e->T_photo->Text();
    ASSERT_TRUE(clic(e->B_envoi));
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    const MessageRecu &m = recus[0];
    EXPECT_EQ(m.destinataires, QStringList{QStringLiteral("anne@exemple.fr")});
    EXPECT_TRUE(m.entete(QStringLiteral("To")).contains(QStringLiteral("Anne Durand")));
    EXPECT_EQ(m.entete(QStringLiteral("Subject")),
              QStringLiteral("Envoi de la photo:vacances12.jpg"));
    EXPECT_EQ(m.texte(), note);
    EXPECT_TRUE(note.endsWith(QStringLiteral("------------------------------\r\n"
                                             "Commentaire TEXTE:vacances12.rtf\r\n"
                                             "Commentaire AUDIO:vacances12.wav")));
    const auto pj = piecesjointes(m.brut);
    // Photo, text, sound is the expected order. The photo attached is byte for byte the prepared
    // file, and the comments are those of the album folders.
    ASSERT_EQ(pj.size(), 3);
    EXPECT_EQ(pj[0].first, QStringLiteral("vacances12.jpg"));
    EXPECT_EQ(pj[0].second, prepare);
    EXPECT_EQ(QFile(env.dossierProg() + QStringLiteral("/envoi/vacances12.jpg")).size(),
              prepare.size());
    EXPECT_EQ(pj[1].first, QStringLiteral("vacances12.rtf"));
    EXPECT_EQ(pj[1].second,
              env.lire(QStringLiteral("D:\\famille\\texte\\classe01\\vacances12.rtf")));
    EXPECT_EQ(pj[2].first, QStringLiteral("vacances12.wav"));
    EXPECT_EQ(pj[2].second,
              env.lire(QStringLiteral("D:\\famille\\audio\\classe01\\vacances12.wav")));
    // The row on top, the name listed, the frame disabled until a photo is chosen again.
    EXPECT_EQ(ligneGrille(1), (QStringList{"17/12/2026", "Anne Durand", "vacances12", "X", "X"}));
    EXPECT_EQ(e->L_dest->findText(QStringLiteral("Anne Durand")), 0);
    EXPECT_TRUE(e->L_dest->currentText().isEmpty());
    EXPECT_TRUE(e->T_mail->text().isEmpty());
    EXPECT_FALSE(e->F_envoi->isEnabled());
    // Changing the size or the compression must not enable the frame again after a send; choosing
    // a photo does, even the same one.
    e->A_resize->setValue(60);
    e->A_compress->setValue(e->A_compress->value() + 5);
    EXPECT_FALSE(e->F_envoi->isEnabled());
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    EXPECT_TRUE(e->F_envoi->isEnabled());
}

TEST_F(EnvoiCourrier, RefusDestinataireEtAdresse) {
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("autre")));
    destinataire(QString(), QStringLiteral("anne@exemple.fr"));
    dialogues::script().boite(QStringLiteral("PAS DE DESTINATAIRE"),
                              QStringLiteral("Désigner un destinataire"), vbOK, {},
                              vbOKOnly | vbExclamation);
    ASSERT_TRUE(clic(e->B_envoi));
    EXPECT_EQ(e->T_mail->text(), QStringLiteral("anne@exemple.fr")); // nothing refilled
    // Here the name is given and the address missing. This refusal empties both boxes, unlike the
    // one before, which leaves the address as typed.
    destinataire(QStringLiteral("Anne"), QString());
    dialogues::script().boite(QStringLiteral("PAS D'ADRESSE MAIL"),
                              QStringLiteral("Désigner l'adresse Mail"), vbOK);
    ASSERT_TRUE(clic(e->B_envoi));
    EXPECT_TRUE(e->L_dest->currentText().isEmpty());
    EXPECT_TRUE(e->T_mail->text().isEmpty());
    EXPECT_EQ(serveur.connexions(), 0);
    EXPECT_EQ(lignesHistorique(), 0);
}

TEST_F(EnvoiCourrier, ServeurQuiRefuseAucuneLigneEtNouvelEssai) {
    // The argument true makes this server refuse the mail; reglerCourrier() points the window to
    // its port.
    ServeurSmtp refus(true);
    ASSERT_TRUE(refus.pret());
    reglerCourrier(refus.port());
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("autre")));
    destinataire(QStringLiteral("Anne"), QStringLiteral("anne@exemple.fr"));
    dialogues::script().boite(QStringLiteral("ECHEC DE L'ENVOI"),
                              QStringLiteral("La photo autre.jpg n'a pas été envoyée."), vbOK);
    ASSERT_TRUE(clic(e->B_envoi));
    EXPECT_EQ(lignesHistorique(), 0);
    // After a failure the frame stays enabled and the recipient stays filled in, so the second
    // click below sends without anything typed again.
    EXPECT_TRUE(e->F_envoi->isEnabled());
    EXPECT_EQ(e->L_dest->currentText(), QStringLiteral("Anne"));
    EXPECT_EQ(ligneGrille(1), (QStringList{"", "", "", "", ""}));
    // The next try goes out.
    reglerCourrier(serveur.port());
    // The window was not reopened, so the new port is picked up at the moment of sending.
    ASSERT_TRUE(clic(e->B_envoi));
    ASSERT_EQ(serveur.messages(1).size(), 1);
    EXPECT_EQ(lignesHistorique(), 1);
    EXPECT_EQ(ligneGrille(1), (QStringList{"17/12/2026", "Anne", "autre", "", ""}));
}

TEST_F(EnvoiCourrier, PasDeServeur) {
    // Nothing listens on this port, so the connection itself fails; this cause does send the user
    // to the mail settings.
    reglerCourrier(portFerme());
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("autre")));
    destinataire(QStringLiteral("Anne"), QStringLiteral("anne@exemple.fr"));
    dialogues::script().boite(QStringLiteral("ECHEC DE L'ENVOI"),
                              QStringLiteral("Vérifiez les réglages du courrier"), vbOK);
    ASSERT_TRUE(clic(e->B_envoi));
    EXPECT_EQ(lignesHistorique(), 0);
    EXPECT_TRUE(e->F_envoi->isEnabled());
}

// A failure whose cause is on this machine (the address typed, the photo) names that cause and
// does not send the user to the mail settings or the connection.
TEST_F(EnvoiCourrier, EchecsDontLaCauseEstIci) {
    struct Cas {
        const char *nom;
        QString adresse;
        bool photoRetiree;
        QString titre;
        QString attendu;
    };
    // A comma separates two addresses in a mail header, but the whole text is refused here as one
    // address that is not valid.
    const Cas cas[] = {
        {"adresse", QStringLiteral("a@b, c@d"), false, QStringLiteral("ECHEC DE L'ENVOI"),
         QStringLiteral("L'adresse \"a@b, c@d\" n'est pas une adresse de courrier valable.")},
        {"photo", QStringLiteral("anne@exemple.fr"), true, QStringLiteral("ECHEC DE L'ENVOI"),
         QStringLiteral("La photo ne peut pas être lue")},
    };
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The record of boxes is cleared in each pass, so that the count of exactly one below
        // covers this case alone.
        dialogues::script().reinitialiser();
        ASSERT_TRUE(choisir(QStringLiteral("autre")));
        // The working file is removed after the choice that prepares it, so the failure arises in
        // the send and not in the choice.
        if (c.photoRetiree)
            QFile::remove(env.chemin(output::fichiertravail()));
        destinataire(QStringLiteral("Anne"), c.adresse);
        dialogues::script().boite(c.titre, c.attendu, vbOK);
        ASSERT_TRUE(clic(e->B_envoi));
        const auto boites = dialogues::script().boites();
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_FALSE(boites[0].texte.contains(QStringLiteral("Vérifiez")))
            << boites[0].texte.toStdString();
        EXPECT_FALSE(boites[0].texte.contains(QStringLiteral("connexion")))
            << boites[0].texte.toStdString();
        EXPECT_EQ(serveur.connexions(), 0);
        EXPECT_EQ(lignesHistorique(), 0);
    }
}

// A photo of the album gone from its folder is told as a photo that cannot be read.
TEST_F(EnvoiCourrier, PhotoAbsenteAuChoix) {
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    // The file goes after the event is opened and before the photo is chosen, so autre is still
    // offered but cannot be read.
    QFile::remove(env.chemin(QStringLiteral("D:\\famille\\photos\\classe01\\autre.jpg")));
    dialogues::script().boite(QStringLiteral("ENVOI PHOTOS"),
                              QStringLiteral("La photo ne peut pas être lue:"), vbOK);
    ASSERT_TRUE(choisir(QStringLiteral("autre")));
    EXPECT_FALSE(e->F_envoi->isEnabled());
}

TEST_F(EnvoiCourrier, DestinatairesEtOrdreDeLHistorique) {
    ouvrir();
    // The rows are added straight to the table, behind the open window; unloading it and opening
    // it again makes it read them.
    historique(QStringLiteral("Paul"), QStringLiteral("paul@b.fr"), QStringLiteral("p1"),
               QStringLiteral("2026-01-05"));
    historique(QStringLiteral("Paul"), QStringLiteral("paul@a.fr"), QStringLiteral("p2"),
               QStringLiteral("2026-03-01"));
    historique(QStringLiteral("Jeanne d'Arc"), QStringLiteral("jeanne@c.fr"), QStringLiteral("p3"),
               QStringLiteral("2026-03-01"));
    formes::toutDecharger();
    ouvrir();
    // The latest day comes first; the two rows of the same day keep the order they were added in,
    // Paul before Jeanne. Days stored year first are shown day first.
    EXPECT_EQ(ligneGrille(1), (QStringList{"01/03/2026", "Paul", "p2", "", ""}));
    EXPECT_EQ(ligneGrille(2), (QStringList{"01/03/2026", "Jeanne d'Arc", "p3", "", ""}));
    EXPECT_EQ(ligneGrille(3), (QStringList{"05/01/2026", "Paul", "p1", "", ""}));
    QStringList noms;
    for (int i = 0; i < e->L_dest->count(); ++i)
        noms << e->L_dest->itemText(i);
    // Names are sorted, and one used with two addresses appears twice.
    EXPECT_EQ(noms, (QStringList{"Jeanne d'Arc", "Paul", "Paul"}));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    const auto choisirNom = [this](int i) {
        return gestionnaire([&] {
            e->L_dest->setCurrentIndex(i);
            emit e->L_dest->activated(i);
        });
    };
    ASSERT_TRUE(choisirNom(1));
    EXPECT_EQ(e->T_mail->text(), QStringLiteral("paul@b.fr")); // the first row of that name
    ASSERT_TRUE(choisirNom(0));
    EXPECT_EQ(e->T_mail->text(), QStringLiteral("jeanne@c.fr"));
}

TEST_F(EnvoiCourrier, NomLongCoupeALaTailleDuChamp) {
    // The name has 30 characters and its history cell keeps the first 20; the recipient box cuts
    // 60 characters to 50. Neither cut stops the mail.
    photo({QStringLiteral("un_nom_de_photo_tres_long_2026")}, image(100, 80), 38);
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("un_nom_de_photo_tres_long_2026")));
    destinataire(QString(60, QLatin1Char('n')), QStringLiteral("anne@exemple.fr"));
    EXPECT_EQ(e->L_dest->currentText().size(), 50);
    ASSERT_TRUE(clic(e->B_envoi));
    ASSERT_EQ(serveur.messages(1).size(), 1);
    EXPECT_EQ(ligneGrille(1)[2], QStringLiteral("un_nom_de_photo_tres"));
}

TEST_F(EnvoiCourrier, QuitterMontrePhotoSeulementEnVisualisation) {
    formes::enregistrer(QStringLiteral("PHOTO"),
                        [] { return formes::provisoire(QStringLiteral("PHOTO")); });
    Fenetre *p = formes::forme(QStringLiteral("PHOTO"));
    p->Show();
    albumcourant.visuactive = true;
    ouvrir();
    EXPECT_FALSE(p->isVisible());
    ASSERT_TRUE(clic(e->B_finenvoi));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(formes::chargee(QStringLiteral("ENVOI")));
    // The close box does the same.
    ouvrir();
    EXPECT_FALSE(p->isVisible());
    ASSERT_TRUE(gestionnaire([this] { e->close(); }));
    EXPECT_TRUE(p->isVisible());
    // From the menu, no viewer: PHOTO is neither hidden nor shown.
    albumcourant.visuactive = false;
    // Hidden by hand, since the last close showed PHOTO again; it then has to stay hidden after
    // leaving.
    p->Hide();
    ouvrir();
    ASSERT_TRUE(clic(e->B_finenvoi));
    EXPECT_FALSE(p->isVisible());
}

// Inherits the photos and the server, not the tests: TEST_F ties a test to the one fixture it
// names, so those above are not run again in this edition.
class EnvoiCarte : public EnvoiCourrier {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(EnvoiCarte, SujetNoteEtHistoriqueDeLEdition) {
    ouvrir();
    EXPECT_TRUE(QFileInfo::exists(env.dossierProg() + QStringLiteral("/ENVCARTE/brisomel.mdb")));
    EXPECT_EQ(ligneGrille(0), (QStringList{"Date", "Destinataire", "Photo", "Texte"}));
    EXPECT_EQ(e->L_evenement->objectName(), QStringLiteral("L_pays"));
    // This edition has no sound comments: M_audio is null, the grid lacks its fifth column, and
    // C_audio stays hidden although vacances12 has a wav file.
    EXPECT_EQ(e->M_audio, nullptr);
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    EXPECT_FALSE(e->C_audio->isVisible());
    ASSERT_TRUE(clic(e->C_texte));
    // Computed from the prepared file because the size of a JPEG depends on the encoder. The value
    // is rounded to the nearest, so 2.7 gives 3 where an integer division would give 2.
    const long long ko = vb::CLng(travail().size() / 1024.0);
    EXPECT_EQ(e->T_photo->Text(),
              QStringLiteral("CARTE POSTALE:vacances12.jpg     %1 Ko\r\ncouleur  320x240 pixels\r\n"
                             "Noces\r\n1987\r\nDinan\r\nPort\r\n------------------------------\r\n"
                             "Commentaire TEXTE:vacances12.rtf")
                  .arg(ko));
    EXPECT_TRUE(e->C_texte->text().startsWith(QStringLiteral("Commentaire vacances12.rtf")));
    destinataire(QStringLiteral("Anne"), QStringLiteral("anne@exemple.fr"));
    ASSERT_TRUE(clic(e->B_envoi));
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].entete(QStringLiteral("Subject")),
              QStringLiteral("Envoi de la carte postale:vacances12.jpg"));
    EXPECT_EQ(piecesjointes(recus[0].brut).size(), 2);
    EXPECT_EQ(ligneGrille(1), (QStringList{"17/12/2026", "Anne", "vacances12", "X"}));
}

class EnvoiMariage : public EnvoiCourrier {
protected:
    Edition edition() const override { return Edition::Mariage; }
};

TEST_F(EnvoiMariage, SujetEtNoteSansChamps) {
    ouvrir();
    EXPECT_TRUE(QFileInfo::exists(env.dossierProg() + QStringLiteral("/ENVMAR/briquane.mdb")));
    // The list holds the photo folder here, not the event Noces, and the note below has no event,
    // year or place lines.
    EXPECT_EQ(elements(e->L_evenement), QStringList{QStringLiteral("classe01")});
    ASSERT_TRUE(evenement(QStringLiteral("classe01")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    // The sound alone is ticked, though a text comment exists too, so the wav takes the second
    // place among the attachments.
    ASSERT_TRUE(clic(e->C_audio));
    const long long ko = vb::CLng(travail().size() / 1024.0);
    EXPECT_EQ(e->T_photo->Text(),
              QStringLiteral("PHOTO MARIAGE:vacances12.jpg     %1 Ko\r\ncouleur  320x240 pixels\r\n"
                             "------------------------------\r\nCommentaire AUDIO:vacances12.wav")
                  .arg(ko));
    destinataire(QStringLiteral("Anne"), QStringLiteral("anne@exemple.fr"));
    ASSERT_TRUE(clic(e->B_envoi));
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].entete(QStringLiteral("Subject")),
              QStringLiteral("Envoi de la photo mariage:vacances12.jpg"));
    const auto pj = piecesjointes(recus[0].brut);
    ASSERT_EQ(pj.size(), 2);
    EXPECT_EQ(pj[1].first, QStringLiteral("vacances12.wav"));
}

} // namespace
} // namespace album::test
