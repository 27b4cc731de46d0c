/*
 * Opens the exchange popup through the menu and resets it with OnOpen; without a menu nothing
 * happens.
 */
#include "artifacts/view/ExchangeButton.h"

#include "artifacts/view/ExchangePopup.h"
#include "ui/Menu.h"

void ExchangeButton::ExchangeButtonClick() { OpenExchangePopup(); }

void ExchangeButton::OpenExchangePopup() {
  Menu* menu = Menu::Instance();
  if (!menu) return;
  menu->OpenPopup<ExchangePopup>(ExchangePopup::Path, [](ExchangePopup* popup) {
    if (popup) popup->OnOpen();
  });
}
