#pragma once

#include <functional>

namespace tembrel {

class SettingsActionButton;

// 删除, which asks once more (确认删除, for a few seconds) before it calls remove.
SettingsActionButton* confirmingRemoveButton(std::function<void()> remove);

} // namespace tembrel
