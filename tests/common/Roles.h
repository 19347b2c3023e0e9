#pragma once

// The window's controls by what they do, each mapped once to its object name: tests name a
// role, and a renamed control is changed here alone.
namespace Role {

// The settings of one range: its kind's tick box and count, its pair of radio buttons
// ("de 1 à 10" or "de"), its low and high values.
struct TKindNames {
    const char* Tick;
    const char* Fixed;
    const char* Custom;
    const char* Low;
    const char* High;
    const char* Count;
};

inline constexpr TKindNames Additions{"CheckBox1", "RadioButton1", "RadioButton2",
                                      "SpinEdit1", "SpinEdit2",    "SpinEdit9"};
inline constexpr TKindNames Soustractions{"CheckBox2", "RadioButton3", "RadioButton4",
                                          "SpinEdit3", "SpinEdit4",    "SpinEdit10"};
inline constexpr TKindNames Multiplications{"CheckBox3", "RadioButton5", "RadioButton6",
                                            "SpinEdit5", "SpinEdit6",    "SpinEdit11"};
inline constexpr TKindNames Diviseurs{"CheckBox4", "RadioButton7", "RadioButton8",
                                      "SpinEdit7", "SpinEdit8",    "SpinEdit12"};
// The divisions' second range: same tick box and count as the divisors.
inline constexpr TKindNames Quotients{"CheckBox4",  "RadioButton9", "RadioButton10",
                                      "SpinEdit13", "SpinEdit14",   "SpinEdit12"};
inline constexpr TKindNames Kinds[] = {Additions, Soustractions, Multiplications, Diviseurs};

// The window and its tabs.
inline constexpr const char* Onglets = "PageControl1";
inline constexpr const char* OngletCreation = "TabSheet1";
inline constexpr const char* OngletFichier = "TabSheet2";

// The creation tab.
inline constexpr const char* Creer = "Button1";
inline constexpr const char* Avancer = "Button2";
inline constexpr const char* Recommencer = "Button3";
inline constexpr const char* Diaporama = "Button4";
inline constexpr const char* Reculer = "Button5";
inline constexpr const char* Enregistrer = "Button6";
inline constexpr const char* Solution = "CheckBox5";
inline constexpr const char* Melanger = "CheckBoxMelanger";       // the set in random order
inline constexpr const char* SansDoublon = "CheckBoxSansDoublon"; // each exercise once
inline constexpr const char* Reglages = "Panel1";                 // hidden in the slideshow
inline constexpr const char* Exercice = "Label15";                // the display
inline constexpr const char* Etape = "Label11";
inline constexpr const char* Total = "Label14";
// The hidden labels the display is built beside.
inline constexpr const char* Operande1 = "Label2";
inline constexpr const char* Signe = "Label3";
inline constexpr const char* Operande2 = "Label4";
inline constexpr const char* Egal = "Label5";
inline constexpr const char* Resultat = "Label6";

// The file tab.
inline constexpr const char* FichierAvancer = "Button7";
inline constexpr const char* FichierDiaporama = "Button8";
inline constexpr const char* FichierReculer = "Button9";
inline constexpr const char* VoirSolution = "CheckBox6";
inline constexpr const char* FichierReglages = "panel30"; // hidden in the slideshow
inline constexpr const char* Question = "Label16";
inline constexpr const char* Reponse = "Label17";
inline constexpr const char* Memo = "Memo1";
inline constexpr const char* ZoneQuestion = "Panel14"; // the question's half of the display
inline constexpr const char* ZoneAffichage = "Panel13";
inline constexpr const char* PositionFichier = "Label18"; // above the memo: name and line

// The status bar, its note of what the limit of the set left out, of what "sans doublon"
// repeated, and of a voice dropped.
inline constexpr const char* BarreEtat = "StatusBar1";
inline constexpr const char* NoteLimite = "Label19";
inline constexpr const char* NoteRepetes = "Label20";
inline constexpr const char* NoteVoix = "LabelVoix";
inline constexpr const char* NoteReglages = "NoteReglages";  // a settings file set aside
inline constexpr const char* NoteFiche = "NoteFicheLimitee"; // a file's sheet cut at 200 lines

// The menus.
inline constexpr const char* MenuFichier = "Fichier1";
inline constexpr const char* Ouvrir = "Ouvrir1";
inline constexpr const char* Operations = "Opration1";
inline constexpr const char* ReglagesDefaut = "Reglagesdefaut1";
inline constexpr const char* Imprimer = "Imprimer1";
inline constexpr const char* EnregistrerFichier = "EnregistrerFichier1";
inline constexpr const char* EnregistrerRaccourci = "Enregistrer1"; // Ctrl+S, in no menu
inline constexpr const char* Quitter = "Quitter1";
inline constexpr const char* SerieGuidee = "SerieGuidee1";

// The guided series' dialog; its choices are named by their key ("tables.nombre").
inline constexpr const char* DialogueSerie = "SerieGuidee";
inline constexpr const char* CreerSerie = "CreerSerie";
inline constexpr const char* IndicationSerie = "IndicationSerie"; // why "Créer la série" is off
inline constexpr const char* NoteSerie = "NoteSerie";
// The presets' row of the guided series' dialog.
inline constexpr struct {
    const char* Liste = "ListePrereglages";
    const char* Charger = "ChargerPrereglage";
    const char* Supprimer = "SupprimerPrereglage";
    const char* Nom = "NomPrereglage";
    const char* Enregistrer = "EnregistrerPrereglage";
    const char* Exporter = "ExporterPrereglage";
    const char* Importer = "ImporterPrereglage";
    // What an import skipped or clamped, under the presets.
    const char* NoteImport = "NoteImportPrereglage";
    // An import of a name the user has: "Remplacer le préréglage « … » ?"
    const char* Question = "QuestionPrereglage";
    const char* Remplacer = "RemplacerPrereglage";
    const char* GarderLesDeux = "GarderLesDeuxPrereglages";
    const char* Annuler = "AnnulerImportPrereglage";
} Prereglages;
inline constexpr const char* Raccourcis = "Raccourcis1";
inline constexpr const char* LancerSeance = "LancerSeance1";
inline constexpr const char* SEntrainer = "SEntrainer1";
inline constexpr const char* ProgresMenu = "Progres1";
inline constexpr const char* VoixMenu = "Voix1";

// The voice's dialog ("Séance" › "Voix…").
namespace Voix {
inline constexpr const char* Dialogue = "VoixDialogue";
inline constexpr const char* Liste = "VoixListe";
inline constexpr const char* Debit = "VoixDebit";
inline constexpr const char* Volume = "VoixVolume";
inline constexpr const char* Essayer = "VoixEssayer";
inline constexpr const char* Note = "VoixNote"; // the search, or what to install
inline constexpr const char* Valider = "VoixOK";
inline constexpr const char* Annuler = "VoixAnnuler";
} // namespace Voix

// The practice dialog and window.
namespace Entrainement {
inline constexpr const char* Dialogue = "EntrainementDialogue";
inline constexpr const char* Prenom = "EntrainementPrenom";
inline constexpr const char* Serie = "EntrainementSerie";
inline constexpr const char* Fichier = "EntrainementFichier";
inline constexpr const char* Limite = "EntrainementLimite"; // a file cut at 200 lines
inline constexpr const char* Prereglage = "EntrainementPrereglage";
inline constexpr const char* Prereglages = "EntrainementPrereglages";
inline constexpr const char* Secondes = "EntrainementSecondes";
inline constexpr const char* Commencer = "EntrainementCommencer";
inline constexpr const char* Annuler = "EntrainementAnnuler";
inline constexpr const char* Fenetre = "Entrainement";
inline constexpr const char* Position = "EntrainementPosition";
inline constexpr const char* Verdict = "EntrainementVerdict";
inline constexpr const char* Question = "EntrainementQuestion";
inline constexpr const char* Saisie = "EntrainementSaisie";
inline constexpr const char* Reponse = "EntrainementReponse";
inline constexpr const char* Continuer = "EntrainementContinuer";
inline constexpr const char* JeNeSaisPas = "EntrainementJeNeSaisPas";
inline constexpr const char* Temps = "EntrainementTemps";
inline constexpr const char* TempsRestant = "EntrainementTempsRestant"; // "0:07"
inline constexpr const char* Resultat = "EntrainementResultat";
inline constexpr const char* Duree = "EntrainementDuree";
inline constexpr const char* ARevoir = "EntrainementARevoir";
inline constexpr const char* CeintureBande = "EntrainementCeintureBande"; // the belt's band
inline constexpr const char* Score = "EntrainementScore";                 // a belt obtained
inline constexpr const char* CeintureSuivante = "EntrainementCeintureSuivante";
inline constexpr const char* Erreurs = "EntrainementErreurs"; // the list of corrected questions
inline constexpr const char* Remarques = "EntrainementRemarques";
inline constexpr const char* Refaire = "EntrainementRefaire";
inline constexpr const char* Recommencer = "EntrainementRecommencer";
inline constexpr const char* Fermer = "EntrainementFermer";
inline constexpr const char* Voix = "EntrainementVoix";
inline constexpr const char* VoixRecherche = "EntrainementVoixRecherche"; // the voice looked for
inline constexpr const char* Repeter = "EntrainementRepeter";
inline constexpr const char* RepeterClavier = "EntrainementRepeterClavier"; // Ctrl+R
inline constexpr const char* Arreter = "EntrainementArreter";     // "Arrêter l’entraînement ?"
inline constexpr const char* Eleves = "EntrainementEleves";       // the class's names as buttons
inline constexpr const char* Ceinture = "EntrainementCeinture";   // "Passer ma ceinture (jaune)"
inline constexpr const char* Revisions = "EntrainementRevisions"; // "Révisions du jour (12)"
} // namespace Entrainement
// "Entraînement" › "Ma classe…"
inline constexpr const char* MaClasse = "MaClasse1";
namespace Classe {
inline constexpr const char* Dialogue = "MaClasse";
inline constexpr const char* Choix = "ClasseChoix";
inline constexpr const char* NouveauNom = "ClasseNouveauNom";
inline constexpr const char* Nouvelle = "ClasseNouvelle";
inline constexpr const char* Renommer = "ClasseRenommer";
inline constexpr const char* RenommerNom = "ClasseNouveauNomDemande"; // the name asked for
inline constexpr const char* Supprimer = "ClasseSupprimer";
inline constexpr const char* Suppression = "ClasseSuppression"; // the question before it
inline constexpr const char* Echelle = "ClasseEchelle";
inline constexpr const char* Probleme = "ClasseProbleme";
inline constexpr const char* Eleves = "ClasseEleves";
inline constexpr const char* Prenom = "ClassePrenom";
inline constexpr const char* Nom = "ClasseNom";
inline constexpr const char* Ajouter = "ClasseAjouter";
inline constexpr const char* Retirer = "ClasseRetirer";
inline constexpr const char* Retrait = "ClasseRetrait"; // the question before it
inline constexpr const char* Importer = "ClasseImporter";
inline constexpr const char* NoteImport = "ClasseNoteImport";
inline constexpr const char* Fermer = "ClasseFermer";
} // namespace Classe
namespace Progres {
inline constexpr const char* Fenetre = "Progres";
inline constexpr const char* Prenom = "ProgresPrenom";
inline constexpr const char* Resume = "ProgresResume";
inline constexpr const char* Graphique = "ProgresGraphique";
inline constexpr const char* Tableau = "ProgresTableau";
inline constexpr const char* Exporter = "ProgresExporter";
inline constexpr const char* Fermer = "ProgresFermer";
} // namespace Progres

// The séance's dialog, projection and console.
namespace Seance {
inline constexpr const char* Dialogue = "SeanceDialogue";
inline constexpr const char* Serie = "SeanceSerie";
inline constexpr const char* Fichier = "SeanceFichier";
inline constexpr const char* Limite = "SeanceLimite"; // a file cut at 200 lines
inline constexpr const char* Secondes = "SeanceSecondes";
inline constexpr const char* ReponseApres = "SeanceReponseApres";
inline constexpr const char* Correction = "SeanceCorrection";
inline constexpr const char* Ecran = "SeanceEcran";
inline constexpr const char* Commencer = "SeanceCommencer";
inline constexpr const char* Annuler = "SeanceAnnuler";
inline constexpr const char* Voix = "SeanceVoix";
inline constexpr const char* VoixRecherche = "SeanceVoixRecherche"; // the voice looked for
inline constexpr const char* ConsoleRepeter = "ConsoleRepeter";
inline constexpr const char* ProjectionQuestion = "ProjectionQuestion";
inline constexpr const char* ProjectionReponse = "ProjectionReponse";
inline constexpr const char* ProjectionPosition = "ProjectionPosition";
inline constexpr const char* ProjectionBarre = "ProjectionBarre";
inline constexpr const char* ProjectionCorrection = "ProjectionCorrection";
inline constexpr const char* ProjectionFin = "ProjectionFin";
inline constexpr const char* ProjectionNoir = "ProjectionNoir";
inline constexpr const char* ProjectionPause = "ProjectionPause";
inline constexpr const char* ConsoleQuestion = "ConsoleQuestion";
inline constexpr const char* ConsoleReponse = "ConsoleReponse";
inline constexpr const char* ConsoleSuivante = "ConsoleSuivante";
inline constexpr const char* ConsoleTemps = "ConsoleTemps";
inline constexpr const char* ConsolePosition = "ConsolePosition";
inline constexpr const char* Precedente = "ConsolePrecedente";
inline constexpr const char* Pause = "ConsolePause";
inline constexpr const char* Suivante = "ConsoleSuivant";
inline constexpr const char* EcranNoir = "ConsoleEcranNoir";
inline constexpr const char* VoirCorrection = "ConsoleCorrection";
inline constexpr const char* Terminer = "ConsoleTerminer";
// The class's devices.
inline constexpr const char* Appareils = "SeanceAppareils";
inline constexpr const char* CorrectionAppareils = "SeanceCorrectionAppareils";
// A class's belt test.
inline constexpr const char* Ceinture = "SeanceCeinture";
inline constexpr const char* Ceintures = "SeanceCeintures";
inline constexpr const char* CeintureNote = "SeanceCeintureNote";
inline constexpr const char* Rejoindre = "ProjectionRejoindre";
inline constexpr const char* Adresses = "ProjectionAdresses";
inline constexpr const char* Code = "ProjectionCode";
inline constexpr const char* SansReseau = "ProjectionSansReseau";
inline constexpr const char* QRCode = "ProjectionQRCode";
inline constexpr const char* Eleves = "ProjectionEleves";
inline constexpr const char* Noms = "ProjectionNoms";
inline constexpr const char* ProjectionReponses = "ProjectionReponses";
inline constexpr const char* ConsoleReponses = "ConsoleReponses";
inline constexpr const char* ConsoleSansReponse = "ConsoleSansReponse";
} // namespace Seance

// The start-up question about a copy left by a run that could not finish.
namespace CopieGardee {
inline constexpr const char* Question = "QuestionCopieGardee";
inline constexpr const char* Remettre = "RemettreCopie";
inline constexpr const char* Garder = "GarderFichier";
inline constexpr const char* PlusTard = "DeciderPlusTard";
} // namespace CopieGardee

// "Affichage adapté": the dialog, its row in the practice and séance dialogs, and its button in
// "Ma classe…".
namespace Affichage {
inline constexpr const char* Dialogue = "AffichageDialogue";
inline constexpr const char* Police = "AffichagePolice";
inline constexpr const char* Apercu = "AffichageApercu";
inline constexpr const char* Espacement = "AffichageEspacement";
inline constexpr const char* Chiffres = "AffichageChiffres";
inline constexpr const char* Contraste = "AffichageContraste";
inline constexpr const char* Temps = "AffichageTemps";
inline constexpr const char* Voix = "AffichageVoix";
inline constexpr const char* ParDefaut = "AffichageParDefaut";
inline constexpr const char* Ok = "AffichageOk";
inline constexpr const char* Entrainement = "EntrainementAffichage";
inline constexpr const char* EntrainementResume = "EntrainementAffichageResume";
inline constexpr const char* Seance = "SeanceAffichage";
inline constexpr const char* SeanceResume = "SeanceAffichageResume";
inline constexpr const char* Eleve = "ClasseAffichage"; // the pupil selected in the class list
} // namespace Affichage

// "Résultats de la classe".
namespace ResultatsClasse {
inline constexpr const char* Fenetre = "ResultatsClasse";
inline constexpr const char* Eleves = "ResultatsClasseEleves";
inline constexpr const char* Questions = "ResultatsClasseQuestions";
inline constexpr const char* Exporter = "ResultatsClasseExporter";
inline constexpr const char* Fermer = "ResultatsClasseFermer";
} // namespace ResultatsClasse

} // namespace Role
