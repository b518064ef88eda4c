-- Rows of the demonstration album "LA FAMILLE BERVIK" (template toto), written by scripts/demo/make_demo.py.
-- Run after the tables of the template are created.

INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, pixels, memoire, color, type, typephoto, cdromid, texte, audio) VALUES ('familber', 'bervik1', 1995, 'Lac de Serre-Ponçon', 'Vacances d''été', 'Henri,Claire', '1600x1200', 5760000, 1, 'photo', 1, 1.01, 1, 0);
INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, pixels, memoire, color, type, typephoto, cdromid, texte, audio) VALUES ('familber', 'bervik3', 1987, 'Saint-Genis-Laval', 'La maison de famille', 'Marcel,Odette', '1600x1200', 5760000, 1, 'photo', 1, 1.01, 0, 0);
INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, pixels, memoire, color, type, typephoto, cdromid, texte, audio) VALUES ('mabervik', 'bervik2', 1990, 'Biarritz', 'Vacances à la mer', 'Julien,Camille,Paul', '1200x1600', 5760000, 1, 'photo', 1, 1.01, 0, 0);
INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, pixels, memoire, color, type, typephoto, cdromid, texte, audio) VALUES ('mabervik', 'bervik4', 1991, 'Bois de la Roche', 'Les 70 ans de Marcel', 'Marcel,Odette,Henri,Claire,Lucie,Julien,Camille,Paul', '1600x1200', 5760000, 1, 'photo', 1, 1.01, 1, 0);

INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Marcel', 'BERVIK', 'Marcel', 1921, 1998, '/', 'Odette', 'Henri,Lucie', '/', 'marcel', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Odette', 'BERVIK', 'Odette', 1924, 0, '/', 'Marcel', 'Henri,Lucie', '/', 'odette', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Henri', 'BERVIK', 'Henri', 1949, 0, 'Marcel,Odette', 'Claire', 'Julien,Camille,Paul', 'Lucie', 'henri', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Claire', 'BERVIK', 'Claire', 1952, 0, '/', 'Henri', 'Julien,Camille,Paul', '/', 'claire', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Lucie', 'BERVIK', 'Lucie', 1955, 0, 'Marcel,Odette', '/', '/', 'Henri', 'lucie', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Julien', 'BERVIK', 'Julien', 1976, 0, 'Henri,Claire', '/', '/', 'Camille,Paul', 'julien', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Camille', 'BERVIK', 'Camille', 1979, 0, 'Henri,Claire', '/', '/', 'Julien,Paul', 'camille', '/');
INSERT INTO personnages (personnage, nom, prenom, naissance, deces, parents, conjoints, enfants, fratrie, photo, voix) VALUES ('Paul', 'BERVIK', 'Paul', 1984, 0, 'Henri,Claire', '/', '/', 'Julien,Camille', 'paul', '/');
