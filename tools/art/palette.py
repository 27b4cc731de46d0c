"""The one palette of the whole game. Every non-tree piece takes its colours from here."""

INK = "#3B3A4A"          # outlines and dark marks
WHITE = "#FFFFFF"
CREAM = "#FFF6E4"
CREAM_DARK = "#F0DDB8"

GREEN = "#5BC35B"
GREEN_DARK = "#3E9A47"
GREEN_DEEP = "#2E7A3A"
GREEN_LIGHT = "#9BE07A"

BLUE = "#4FA8E8"
BLUE_DARK = "#2F7FC1"
BLUE_LIGHT = "#9ED4F7"

GOLD = "#FFC83D"
GOLD_DARK = "#E39A1E"
GOLD_LIGHT = "#FFE69A"

ORANGE = "#FF9A3C"
ORANGE_DARK = "#D9731F"

RED = "#F0605A"
RED_DARK = "#C23F3A"

PURPLE = "#9C6ADE"
PURPLE_DARK = "#6E45B0"
PURPLE_LIGHT = "#CDB2F5"

PINK = "#F59AC0"
CYAN = "#5FD6E8"
CYAN_DARK = "#2FA8BE"
CYAN_LIGHT = "#B8F0F8"

BROWN = "#8A5A3C"
BROWN_DARK = "#6B4329"
WOOD = "#C98B5B"
WOOD_LIGHT = "#E2AE7C"
WOOD_DARK = "#9A6440"

GREY = "#BFC6CE"
GREY_DARK = "#8A939E"
GREY_LIGHT = "#E3E7EB"

# The faces that carry white text (buttons, the title ribbon, the growth bar): body, edge and the
# lightest colour, each dark enough for white text at 4.5:1 (src/ui/Palette.h holds the same
# lightest colours, and a test checks both).
FACE_GREEN = ("#256525", "#1C4D1C", "#2B752B")
FACE_BLUE = ("#135B8F", "#0F4871", "#166BA8")
FACE_ORANGE = ("#8E4400", "#6E3500", "#A44F00")
FACE_RED = ("#AF1610", "#8B120D", "#CB1A12")
FACE_PURPLE = ("#722DCC", "#5A24A1", "#8142D5")
FACE_GREY = ("#4D5965", "#3C454F", "#5B6877")
# The shine across a face: faint, so that text over it keeps its contrast.
FACE_GLOSS = "0.08"

SKY_DAY_TOP = "#6EC3F0"
SKY_DAY_BOTTOM = "#D4F1FC"
SKY_NIGHT_TOP = "#16204A"
SKY_NIGHT_BOTTOM = "#3D4E8E"
