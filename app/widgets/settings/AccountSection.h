#pragma once
// The body of the settings' account card: whether an account is stored here, how it signed in,
// and what can be done with it (name, password, sign out, delete), each outcome in a snack bar.

#include <QStringList>
#include <QWidget>

namespace nolvex {

class Container;

class AccountSection final : public QWidget {
  Q_OBJECT

 public:
  explicit AccountSection(Container& container, QWidget* parent = nullptr);

  // The texts shown above the buttons, top to bottom.
  QStringList texts() const;
  // The buttons' labels, top to bottom.
  QStringList buttonLabels() const;

  void signOut();
  void editName();
  void changePassword();
  void deleteAccount();

 private:
  // Lays the body out again for the present account and gateway.
  void rebuild();
  // Shows an outcome; the caller has checked that the section is still there.
  void say(const QString& message);

  Container& container_;
  QWidget* body_ = nullptr;
};

}  // namespace nolvex
