#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <deque>
#include <functional>

#include "widgets/UserDialogs.h"

// A UserDialogs for tests: it records every box shown and answers from queues that the
// test fills beforehand. An unexpected question fails loudly instead of blocking.
class ScriptedDialogs final : public UserDialogs {
public:
  struct Shown {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
  };

  ScriptedDialogs() : mPrevious(UserDialogs::install(this)) {}
  ~ScriptedDialogs() override { UserDialogs::install(mPrevious); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // Answers, consumed in order by every box shown, OK-only boxes included; once the
  // queue is empty an OK-only box answers Ok and any other question counts as unexpected.
  std::deque<QMessageBox::StandardButton> answers;
  std::deque<QString> fileNames;
  // The filter each save dialog reports as selected; the first of its filters once empty, as
  // a dialog opens with it.
  std::deque<QString> selectedFilters;
  // Called with each modal dialog instead of running it; returns the dialog's result.
  std::deque<std::function<int(QDialog*)>> dialogActions;

  QList<Shown> shown;
  QStringList fileCaptions;
  int unexpected = 0;

  QMessageBox::StandardButton message(QWidget* parent, const QString& caption, const QString& text,
                                      QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton) override {
    shown.append({caption, text, icon, buttons, parent});
    if (!answers.empty()) {
      const auto answer = answers.front();
      answers.pop_front();
      return answer;
    }
    if (buttons == QMessageBox::Ok || buttons == QMessageBox::NoButton) return QMessageBox::Ok;
    ++unexpected;
    return QMessageBox::Cancel;
  }

  QString openFileName(QWidget*, const QString& caption, const QString&) override { return nextFile(caption); }
  QString saveFileName(QWidget*, const QString& caption, const QString&) override { return nextFile(caption); }
  QString saveFileNameAndFilter(QWidget*, const QString& caption, const QString& filter,
                                QString* selectedFilter) override {
    QString selected = filter.section(QStringLiteral(";;"), 0, 0);
    if (!selectedFilters.empty()) {
      selected = selectedFilters.front();
      selectedFilters.pop_front();
    }
    if (selectedFilter != nullptr) *selectedFilter = selected;
    return nextFile(caption);
  }

  int exec(QDialog* dialog) override {
    if (dialogActions.empty()) {
      ++unexpected;
      return QDialog::Rejected;
    }
    auto action = std::move(dialogActions.front());
    dialogActions.pop_front();
    return action(dialog);
  }

  QStringList texts() const {
    QStringList out;
    for (const auto& s : shown) out << s.text;
    return out;
  }

private:
  QString nextFile(const QString& caption) {
    fileCaptions << caption;
    if (fileNames.empty()) return QString();
    QString name = fileNames.front();
    fileNames.pop_front();
    return name;
  }

  UserDialogs* mPrevious;
};
