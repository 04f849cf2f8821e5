# The areas of the widgets layer and, for each, the other areas its files may include. The kit
# (common) holds what several areas build with and sees no area; where an area beneath needs
# something of one above, it declares a hook (an interface or a cell) that the area above or the
# screens fill. Lowest first; no area sees one that sees it.
set(NOLVEX_SEES_widgets_common "")
set(NOLVEX_SEES_widgets_companion "")
set(NOLVEX_SEES_widgets_theme common)
set(NOLVEX_SEES_widgets_timeline common)
set(NOLVEX_SEES_widgets_scenes common)
set(NOLVEX_SEES_widgets_imports common)
set(NOLVEX_SEES_widgets_account common)
set(NOLVEX_SEES_widgets_filters common)
set(NOLVEX_SEES_widgets_month common)
set(NOLVEX_SEES_widgets_table common)
set(NOLVEX_SEES_widgets_game common companion)
set(NOLVEX_SEES_widgets_onboarding common companion)
set(NOLVEX_SEES_widgets_share common theme)
set(NOLVEX_SEES_widgets_palette common filters imports share)
set(NOLVEX_SEES_widgets_board common palette)
set(NOLVEX_SEES_widgets_home common theme timeline)
set(NOLVEX_SEES_widgets_inspector board common companion palette)
set(NOLVEX_SEES_widgets_hero common companion game home scenes theme)
set(NOLVEX_SEES_widgets_settings common game hero home imports palette scenes theme)
set(NOLVEX_SEES_widgets_toolbar board common game hero home inspector palette share theme)
