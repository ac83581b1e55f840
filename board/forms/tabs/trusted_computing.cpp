#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {
namespace {

using platform::SetupVariable;

Field<uint8_t> Supported(size_t bank) {
  return store::kSetup[&SetupVariable::pcr_bank_supported][bank];
}

Field<uint8_t> Active(size_t bank) { return store::kSetup[&SetupVariable::pcr_bank_active][bank]; }

struct PcrBank {
  uint16_t name;
  /// What its cell holds while the bank is active.
  uint8_t active;
  bool by_default = false;
};

constexpr PcrBank kBanks[] = {
    {str::Sha1, 1}, {str::Sha256, 2, true}, {str::Sha384, 4}, {str::Sha512, 8}, {str::Sm3, 1},
};

Expression NoBankIsActive() {
  Expression none = true;
  for (size_t bank = 0; bank < std::size(kBanks); ++bank) none = none && Active(bank) == 0;
  return none;
}

void AddBanks(BoardForms& forms) {
  forms.Subtitle(str::PcrBanks);
  for (size_t index = 0; index < std::size(kBanks); ++index) {
    const PcrBank& bank = kBanks[index];
    forms.Watch(Supported(index));
    forms.SuppressIf(Supported(index) == 0, [&] {
      forms
          .Select(Active(index), bank.name, str::PcrBankHelp,
                  {{str::Disabled, 0}, {str::Enabled, bank.active}})
          .Default(bank.by_default ? bank.active : 0);
    });
  }
}

}  // namespace

void AddTrustedComputingRows(BoardForms& forms) {
  const auto support = store::kSetup[&SetupVariable::tpm_support];
  forms.YesOrNo(store::kSetup[&SetupVariable::tpm_device_found], str::TpmFound);
  forms.YesOrNo(store::kSetup[&SetupVariable::tpm_active_state], str::TpmActive);
  forms.Text(str::Separator);

  forms.ForAdministrator([&] {
    forms.Switch(support, str::TpmSupport, str::TrustedComputingHelp, false)
        .NoSubmitIf(support == 1 && NoBankIsActive(), str::NoPcrBank);
    forms.SuppressIf(support == 0, [&] {
      forms.Select(store::kSetup[&SetupVariable::tpm_discrete], str::TpmDevice, str::TpmDeviceHelp,
                   {{str::FirmwareTpm, 0}, {str::DiscreteTpm, 1}});
      AddBanks(forms);
    });
  });
}

}  // namespace board
