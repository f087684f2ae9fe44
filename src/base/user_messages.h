#pragma once
// The message boxes through which the core tells the user something or asks a question.
#include <string>

namespace zemat {

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // Texts are Windows-1252. ShowError: title "Fehler"; ShowInfo: "Informationen"; AskYesNo:
  // "Bestätigung" with "&Ja"/"&Nein", true only for "&Ja".
  virtual void ShowError(const std::string& message) = 0;
  virtual void ShowInfo(const std::string& message) = 0;
  virtual bool AskYesNo(const std::string& question) = 0;
  // The application's general error box, for run-time errors that end the action that raised them.
  virtual void ShowGeneralError(const std::string& message) = 0;
};

}  // namespace zemat
