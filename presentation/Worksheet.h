#pragma once

#include "PrintedSheets.h"
#include "Question.h"
#include "WorksheetVersion.h"

#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Lays out the questions as a pupil's worksheet on any paged device (a QPrinter, or a QPdfWriter):
// a header to write one's name and the date on, the questions numbered in columns with room for the
// answers, then, from a new page, the answer key. Only the exercises the set holds are printed;
// the device's page ranges, when it has any, choose the pages. False when the device refused
// the painting (it could not be opened, a page not be started, or the end not be written).
// Few exercises get larger print, up to what a pupil reads at arm's length, spread down the page.
// Each question is printed as written ("7+5=", a file line's question) and its answer bare.
// version: the usual worksheet, or the "version adaptée" of a profile.
[[nodiscard]] bool PaintWorksheet(const std::vector<TQuestion>& questions,
                                  QPagedPaintDevice& device, const TWorksheetVersion& version = {});

// A class's sheets as one document: each pupil's questions from a new page, their name on its
// line, then every answer key ("Corrigé — Tom") after all the sheets.
[[nodiscard]] bool PaintWorksheets(const std::vector<TWorksheetSheet>& sheets,
                                   QPagedPaintDevice& device);
// One certificate a page: the title, the belt, a band of its colour with its name written
// below, the pupil, the day.
[[nodiscard]] bool PaintDiplomas(const std::vector<TDiploma>& diplomas, QPagedPaintDevice& device);
// A title, then one line each, on as many pages as they take.
[[nodiscard]] bool PaintReport(const QString& title, const QStringList& lines,
                               QPagedPaintDevice& device);

// Prints the worksheet as the print dialog set the printer up. A PDF file is made in memory and
// then written as a save writes a file (ReplaceFile): through a temporary file beside it, so an
// earlier PDF stays whole when the disk is full. Throws EInOutError or ENotRegularFileError for
// a PDF file, and EPlatformError "Impossible d'imprimer la fiche" when a printer refuses.
void PrintWorksheetOn(const std::vector<TQuestion>& questions, QPrinter& printer,
                      const TWorksheetVersion& version = {});

// Qt's print dialog (a printer, or a PDF file), its options shown with the tab "Version adaptée"
// in front, which starts as version says (nullptr: the usual worksheet, its profile the default)
// and hands back what was chosen there; then PrintWorksheetOn. pdf: the PDF file printed last,
// offered again (empty: a printer, as the dialog starts), and handed back as printed now. False
// when cancelled.
bool PrintWorksheet(const std::vector<TQuestion>& questions, QWidget* parent,
                    TWorksheetVersion* version = nullptr, QString* pdf = nullptr);
// The same for a class's sheets, certificates and a report.
bool PrintWorksheets(const std::vector<TWorksheetSheet>& sheets, QWidget* parent);
bool PrintDiplomas(const std::vector<TDiploma>& diplomas, QWidget* parent);
bool PrintReport(const QString& title, const QStringList& lines, QWidget* parent);
