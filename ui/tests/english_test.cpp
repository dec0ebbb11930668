// The windows in English (`--lang en`): every text of the layouts fits its control in the
// program's typefaces, the worked exercise gives its result with the locale's separator, and
// nothing Cyrillic is shown on any page, box or menu. Without the choice the windows are
// Russian, whatever the system's language: this test runs under an English locale.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <span>

#include "Fakes.h"
#include "forms/Mainmodule.h"
#include "forms/Unit2.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"
#include "ui/FormLayout.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/practice/PracticePage.h"
#include "ui/practice/PracticeWindows.h"
#include "ui/widgets/LineEdit.h"

namespace {

namespace worked = testsupport::worked;

// Proper names that may be shown in Cyrillic in English mode. The windows' texts show none; the
// microscope's photograph on the title page shows the institute's name, ВЕЛОРСК, engraved on
// its nameplate, as the instrument has it (the micrometer's pictures, which carry units, are
// drawn again in English).
const QStringList kProperNames{};

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The Cyrillic words of `text`, proper names left out.
QStringList cyrillicWords(QString text) {
    for (const QString& name : kProperNames) {
        text.remove(name);
    }
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    QStringList words;
    for (auto match = cyrillic.globalMatch(text); match.hasNext();) {
        words << match.next().captured();
    }
    return words;
}

// Every text a window shows or tells a screen reader, each with where it is: titles, captions,
// accessible names and descriptions and tooltips of every widget and of every accessible
// object under it (the spin edit's arrows, the grid's cells among them).
void collectTexts(QWidget* root, QStringList& texts) {
    const auto add = [&texts](const QObject* where, const QString& what, const QString& text) {
        if (!text.isEmpty()) {
            texts << QStringLiteral("%1 %2: %3").arg(where->objectName(), what, text);
        }
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        add(widget, QStringLiteral("title"), widget->windowTitle());
        add(widget, QStringLiteral("name"), widget->accessibleName());
        add(widget, QStringLiteral("description"), widget->accessibleDescription());
        add(widget, QStringLiteral("tooltip"), widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(widget, QStringLiteral("text"), label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(widget, QStringLiteral("text"), button->text());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            add(widget, QStringLiteral("text"), edit->text());
            add(widget, QStringLiteral("placeholder"), edit->placeholderText());
        }
    }
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(root)};
    while (!pending.isEmpty()) {
        QAccessibleInterface* node = pending.takeFirst();
        if (node == nullptr) {
            continue;
        }
        for (auto kind :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
            add(root, QStringLiteral("accessible"), node->text(kind));
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending << node->child(i);
        }
    }
}

// The save dialog answered with a path of the test's own.
class FixedSaveLocation final : public ui::SaveLocation {
  public:
    explicit FixedSaveLocation(QString& path) : path_(path) {}
    QString ask(QWidget*, const QString&, const QString&, const QString&) override { return path_; }

  private:
    QString& path_;
};

void verifyNoCyrillic(const QStringList& texts, const char* where) {
    QStringList shown;
    for (const QString& text : texts) {
        if (!cyrillicWords(text).isEmpty()) {
            shown << text;
        }
    }
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(
                                  QLatin1String(where), shown.join(QStringLiteral("; ")))));
}

}  // namespace

class EnglishTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        notice_.reset();
        form_.reset();
        box_.reset();
        ui::setLanguage(forms::Language::Russian);
    }

    // The layouts keep one place and size for each control; every text, in each language,
    // fits it in the program's typefaces (a button's within its margins, a heading within its
    // cell 2 pixels in from the left).
    void textsFitTheirControls_data() {
        QTest::addColumn<forms::Language>("language");
        QTest::newRow("Russian") << forms::Language::Russian;
        QTest::newRow("English") << forms::Language::English;
    }
    void textsFitTheirControls() {
        QFETCH(forms::Language, language);
        QStringList tooWide;
        const auto check = [&](const forms::Control& control, const forms::Text& text,
                               const forms::Font& font, int room) {
            const int width = QFontMetrics(ui::font(font)).horizontalAdvance(qs(text(language)));
            if (width > room) {
                tooWide << QStringLiteral("%1 %2: %3 > %4")
                               .arg(qs(control.name), qs(text(language)))
                               .arg(width)
                               .arg(room);
            }
        };
        std::vector<const forms::Control*> controls(std::begin(forms::Form1::kControls),
                                                    std::end(forms::Form1::kControls));
        controls.insert(controls.end(), std::begin(forms::Form2::kControls),
                        std::end(forms::Form2::kControls));
        int checked = 0;
        for (const forms::Control* control : controls) {
            switch (control->kind) {
                case forms::Kind::Menu:
                case forms::Kind::Static:
                    check(*control, control->text, control->font, control->at.width);
                    ++checked;
                    break;
                case forms::Kind::Button:
                    // the desktop style's frame and padding, 4 pixels a side
                    check(*control, control->text, control->font, control->at.width - 8);
                    ++checked;
                    break;
                case forms::Kind::Labeled:
                    check(*control, control->label.text, control->label.font, control->at.width);
                    ++checked;
                    break;
                case forms::Kind::Grid:
                    for (std::size_t c = 0; c < control->headings.size(); ++c) {
                        check(*control, control->headings[c], control->font,
                              control->columnWidths[c] - 2);
                        ++checked;
                    }
                    break;
                default:
                    break;
            }
        }
        // menu, title page, buttons, edits, grid, notice; practice mode's four lines and five
        // buttons
        QCOMPARE(checked, 4 + 5 + 2 + 2 + 4 + 5 + 4 + 5);
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QStringLiteral("; "))));
    }

    // The worked exercise in English gives the worked result, with the separator of the
    // window's locale: a comma under a comma locale, a point under a point locale.
    void wholeExercise_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("result");
        QTest::newRow("comma locale")
            << QLocale(QLocale::Russian, QLocale::Russia) << QStringLiteral("511,66±0,22");
        QTest::newRow("point locale")
            << QLocale(QLocale::English, QLocale::UnitedKingdom) << QStringLiteral("511.66±0.22");
    }
    void wholeExercise() {
        QFETCH(QLocale, locale);
        QFETCH(QString, result);
        openInEnglish();
        form_->setLocale(locale);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Laboratory exercise No. 26"));
        QTest::mouseClick(form_->Label1, Qt::LeftButton);
        QTest::mouseClick(form_->Label3, Qt::LeftButton);
        QCOMPARE(opened_, (QStringList{"data/metod-en.doc", "data/otchet-en.doc"}));
        runExercise();
        QVERIFY(box_->boxes.empty());
        QCOMPARE(form_->StringGrid1->cellText(0, 0), QStringLiteral("No."));
        QCOMPARE(form_->StringGrid1->cellText(1, 0), QStringLiteral("Left"));
        QCOMPARE(form_->StringGrid1->cellText(2, 0), QStringLiteral("Right"));
        QCOMPARE(form_->StringGrid1->cellText(3, 0), QStringLiteral("Diameter"));
        for (const worked::Edge& edge : worked::kEdges) {
            QCOMPARE(form_->StringGrid1->cellText(edge.col(), edge.row()),
                     QStringLiteral("%1,%2")
                         .arg(edge.position / 100)
                         .arg(edge.position % 100, 2, 10, QChar(u'0')));
        }
        QString diameter4 = QString::fromUtf8(worked::kDiameters[3]);
        diameter4.replace(u',', locale.decimalPoint());
        QCOMPARE(form_->StringGrid1->cellText(3, 4), diameter4);
        QCOMPARE(form_->LabeledEdit2->text(), result);
        QCOMPARE(form_->LabeledEdit2->toolTip(), QStringLiteral("wavelength, nm ± error, µm"));
        QVERIFY(notice_->isVisible());
        QCOMPARE(notice_->StaticText1->text(),
                 QStringLiteral("The readings have been entered in the table."));
    }

    // Every page, the notice, the error box and the fields' menus: nothing Cyrillic; the
    // micrometer's pictures with their units in English.
    void noCyrillicShown() {
        openInEnglish();
        QCOMPARE(form_->Image4->image(), QImage(QStringLiteral(":/pictures/main_scale-en.jpg")));
        QCOMPARE(form_->Image3->image(), QImage(QStringLiteral(":/pictures/drum-en.jpg")));
        QStringList texts;
        collectTexts(form_.get(), texts);
        collectTexts(notice_.get(), texts);
        verifyNoCyrillic(texts, "title page");

        QTest::mouseClick(form_->Label2, Qt::LeftButton);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        for (auto* edit : {static_cast<ui::LineEdit*>(form_->Edit1),
                           static_cast<ui::LineEdit*>(form_->LabeledEdit1)}) {
            std::unique_ptr<QMenu> menu(edit->contextMenu());
            QStringList entries;
            for (QAction* action : menu->actions()) {
                entries << action->text();
            }
            verifyNoCyrillic(entries, "a field's menu");
        }
        runExercise();
        QVERIFY(notice_->isVisible());
        texts.clear();
        collectTexts(form_.get(), texts);
        collectTexts(notice_.get(), texts);
        verifyNoCyrillic(texts, "work page and notice");
        QVERIFY(texts.filter(QStringLiteral("Diameter")).size() > 0);

        // The error box: its caption is the program's file name, its text the run-time
        // library's message, in English as in Russian.
        QTest::mouseClick(notice_->Button1, Qt::LeftButton);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        form_->Edit1->setFocus();
        QTest::keyClick(form_->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form_->Edit1, "2x");
        form_->CSpinEdit1->lineEdit()->setFocus();
        QTest::keyClick(form_->CSpinEdit1->lineEdit(), Qt::Key_Up);
        QCOMPARE(box_->boxes.size(), size_t(1));
        QCOMPARE(box_->boxes[0].text, QStringLiteral("'2x' is not a valid integer value."));
        verifyNoCyrillic({box_->boxes[0].caption, box_->boxes[0].text}, "error box");
    }

    // Practice mode in English: its caption, lines, plot, saved table and printed report hold
    // nothing Cyrillic, its lines read as the English of the layout.
    void practiceMode() {
        ui::setLanguage(forms::Language::English);
        makeWindows();
        form_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        form_->setRandomSource(
            std::make_unique<testsupport::FixedRandom>(std::vector<std::int32_t>{0}));
        form_->startPractice();
        ui::PracticePage* page = form_->practicePage();
        QVERIFY(page != nullptr);
        QString savePath;
        page->setSaveLocation(std::make_unique<FixedSaveLocation>(savePath));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Laboratory exercise No. 26 — practice"));
        QTest::mouseClick(form_->Label2, Qt::LeftButton);
        QCOMPARE(page->nextStep->text(), QStringLiteral("Press “Begin”"));
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(page->nextStep->text(), QStringLiteral("Next reading: the right edge of ring 10"));
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        for (const worked::Edge& edge : worked::kEdges) {
            for (int guard = 0; form_->Position != edge.position && guard < 1000; ++guard) {
                QTest::keyClick(spin, form_->Position > edge.position ? Qt::Key_Down : Qt::Key_Up);
            }
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
        }
        QCOMPARE(form_->LabeledEdit2->text(), QString::fromUtf8(worked::kResult));
        QCOMPARE(page->check->text(), QStringLiteral("The reading is on the edge of ring 10"));
        QCOMPARE(page->nextStep->text(), QStringLiteral("The table is full"));
        QCOMPARE(page->summary->text(),
                 QStringLiteral("The exact readings would give 511,66 nm; your result differs by "
                                "0 %"));
        QTest::mouseClick(page->plotButton, Qt::LeftButton);
        QVERIFY(page->plotWindow->isVisible());
        QCOMPARE(page->plotWindow->fitLine()->text(),
                 QStringLiteral("λ = slope / (4R) = 496,45 nm; the program's result: 511,66±0,22"));
        QStringList texts;
        collectTexts(form_.get(), texts);
        collectTexts(page->plotWindow, texts);
        for (const QLabel* label : page->plotWindow->labels()) {
            texts << label->text();
        }
        verifyNoCyrillic(texts, "practice mode and its plot");

        QTemporaryDir dir;
        savePath = dir.filePath(QStringLiteral("table.csv"));
        QTest::mouseClick(page->saveTable, Qt::LeftButton);
        QFile table(savePath);
        QVERIFY(table.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(table.readAll());
        QVERIFY(csv.contains(QStringLiteral("Ring;Left edge, mm;Right edge, mm;Diameter, mm")));
        verifyNoCyrillic(csv.split(u'\n'), "the saved table");

        savePath = dir.filePath(QStringLiteral("report.pdf"));
        QTest::mouseClick(page->printButton, Qt::LeftButton);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        QProcess text;
        text.start(pdftotext, {savePath, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString report = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(report.contains(QStringLiteral("Laboratory exercise No. 26 — practice")),
                 qPrintable(report));
        verifyNoCyrillic(report.split(u'\n'), "the printed report");
        QVERIFY(box_->boxes.empty());
    }

    // Nothing chosen, the windows are Russian although the system's language is English (the
    // test runs under en_US); the decimal separator is the locale's.
    void russianUnlessEnglishIsChosen() {
        QCOMPARE(QLocale().language(), QLocale::English);
        QCOMPARE(ui::language(), forms::Language::Russian);
        makeWindows();
        QCOMPARE(form_->windowTitle(), QStringLiteral("Лабораторная работа №26"));
        QCOMPARE(form_->Label2->text(), QStringLiteral("Приступить к работе"));
        QCOMPARE(notice_->StaticText4->text(), QStringLiteral("и форму отчета."));
        QCOMPARE(form_->decimalSeparator(), '.');
        QCOMPARE(form_->Image3->image(), QImage(QStringLiteral(":/pictures/drum.jpg")));
        QTest::mouseClick(form_->Label2, Qt::LeftButton);
        QCOMPARE(form_->StringGrid1->cellText(3, 0), QStringLiteral("Диаметр"));
        QCOMPARE(form_->Button2->text(), QStringLiteral("Начать работу"));
        QTest::mouseClick(form_->Label1, Qt::LeftButton);
        QCOMPARE(opened_, QStringList{"data/metod.doc"});
    }

  private:
    void openInEnglish() {
        ui::setLanguage(forms::Language::English);
        makeWindows();
    }

    void makeWindows() {
        box_ = std::make_unique<RecordingErrorBox>();
        form_ = std::make_unique<TForm1>(nullptr, TForm1::WorkPage::Now);
        notice_ = std::make_unique<TForm2>(form_.get());
        form_->setErrorBox(*box_);
        opened_.clear();
        form_->setDocumentOpener(std::make_unique<RecordingOpener>(opened_));
        form_->setRandomSource(
            std::make_unique<testsupport::FixedRandom>(std::vector<std::int32_t>{7, 2, 3}));
        form_->setNoticeWindow(notice_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    // The twenty readings at the worked edges, the micrometer turned by the Up and Down keys.
    void runExercise() {
        QTest::mouseClick(form_->Label2, Qt::LeftButton);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        for (const worked::Edge& edge : worked::kEdges) {
            for (int guard = 0; form_->Position != edge.position && guard < 1000; ++guard) {
                QTest::keyClick(spin, form_->Position > edge.position ? Qt::Key_Down : Qt::Key_Up);
            }
            QCOMPARE(form_->Position, edge.position);
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
        }
    }

    std::unique_ptr<RecordingErrorBox> box_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm2> notice_;
    QStringList opened_;
};

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
