-- Rows of the demonstration album "DU MONDE" (template testcart), written by scripts/demo/make_demo.py.
-- Run after the tables of the template are created.

INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, lieu, detail, ordre, pixels, memoire, color, cdromid, texte) VALUES ('classe01', 'bour001', 1958, 0, 'France', 'Bourges', 'Cathédrale Saint-Étienne', 1, '1200x1600', 5760000, 1, 1.01, 0);
INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, lieu, detail, ordre, pixels, memoire, color, cdromid, texte) VALUES ('classe01', 'cour001', 1900, 1, 'France', 'Courchevel', 'Les pistes et les chalets', 2, '1600x1200', 5760000, 1, 1.01, 0);
INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, lieu, detail, ordre, pixels, memoire, color, cdromid, texte) VALUES ('classe01', 'stock001', 1974, 0, 'Suède', 'Stockholm', 'Le port et la vieille ville', 1, '1600x1200', 5760000, 1, 1.01, 0);
INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, lieu, detail, ordre, pixels, memoire, color, cdromid, texte) VALUES ('classe01', 'stpet001', 1991, 0, 'Russie', 'Saint-Pétersbourg', 'Les coupoles de l''église', 1, '1600x1200', 5760000, 1, 1.01, 1);
INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, lieu, detail, ordre, pixels, memoire, color, cdromid, texte) VALUES ('classe02', 'newor001', 1983, 0, 'États-Unis', 'La Nouvelle-Orléans', 'Le quartier français', 1, '1600x1200', 5760000, 1, 1.01, 0);
