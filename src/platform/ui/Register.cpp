/*
 * Gives the camera and interface types their names in the type registry. Enums come first, then
 * plain records, then components, so FillMethod is known before Image and TextAlignment before
 * Text, which hold fields of those types. The function keeps no state of its own and only hands
 * each type to Types.
 */
#include "platform/ui/Register.h"

#include "platform/data/Types.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"

namespace tl {

void RegisterViewTypes() {
  // Names are spelled out beside their values, so an enumerator renamed in code can keep its
  // registered name.
  Types::Enum<CameraClear>("CameraClear", {{"Color", CameraClear::Color},
                                           {"DepthOnly", CameraClear::DepthOnly},
                                           {"Nothing", CameraClear::Nothing}});
  Types::Enum<CanvasMode>(
      "CanvasMode", {{"ScreenOverlay", CanvasMode::ScreenOverlay}, {"World", CanvasMode::World}});
  Types::Enum<CanvasMatch>("CanvasMatch",
                           {{"Blend", CanvasMatch::Blend}, {"Expand", CanvasMatch::Expand}});
  // Lists every FillMethod value; a new one needs its own pair here to have a name.
  Types::Enum<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                         {"Horizontal", FillMethod::Horizontal},
                                         {"Vertical", FillMethod::Vertical},
                                         {"Radial360", FillMethod::Radial360}});
  Types::Enum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                               {"UpperCenter", TextAlignment::UpperCenter},
                                               {"UpperRight", TextAlignment::UpperRight},
                                               {"MiddleLeft", TextAlignment::MiddleLeft},
                                               {"MiddleCenter", TextAlignment::MiddleCenter},
                                               {"MiddleRight", TextAlignment::MiddleRight},
                                               {"LowerLeft", TextAlignment::LowerLeft},
                                               {"LowerCenter", TextAlignment::LowerCenter},
                                               {"LowerRight", TextAlignment::LowerRight}});
  // These are plain values that other types hold, not components attached to an object.
  Types::Record<Rect>("Rect");
  Types::Record<RenderTarget>("RenderTarget");
  Types::Record<ButtonCall>("ButtonCall");

  Types::Component<Camera>("Camera");
  Types::Component<Canvas>("Canvas");
  Types::Component<RectTransform>("RectTransform");
  Types::Component<CanvasGroup>("CanvasGroup");
  Types::Component<SafeAreaFitter>("SafeAreaFitter");
  Types::Component<ScreenCover>("ScreenCover");
  // Image and Text list Graphic's fields in their own Describe, so the base class has no entry
  // here.
  Types::Component<Image>("Image");
  Types::Component<Text>("Text");
  Types::Component<Button>("Button");
  Types::Component<FloatingJoystick>("FloatingJoystick");
}

}  // namespace tl
