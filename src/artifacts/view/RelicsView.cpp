/*
 * Passes a press of the counter on to ExchangeButton's static opener.
 */
#include "artifacts/view/RelicsView.h"

#include "artifacts/view/ExchangeButton.h"

void RelicsView::OnRelicsButtonClick() { ExchangeButton::OpenExchangePopup(); }
