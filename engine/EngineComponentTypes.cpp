/*
 * Ties the engine's component classes to the names by which the component factory knows them. Each
 * call gives the class as a template argument and the name as separate text, so renaming a class
 * does not rename its entry. The function has to run before components are requested from the
 * factory under these names. A new engine component needs its header included above and a call
 * below.
 */
#include "engine/EngineComponentTypes.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentFactory.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GraphicRaycaster.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/RectMask2D.h"
#include "engine/RecyclingCellView.h"
#include "engine/RecyclingListView.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/TrailRenderer.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

// The table of the engine's own component types (game types are registered
// by the game's start-up hooks). "Transform" and "RectTransform" are not
// here: every object has its transform, and the factory reads those entries
// into it.
void RegisterEngineComponentTypes() {
    // Camera and physics.
    ComponentFactory::Register<Camera>("Camera");
    ComponentFactory::Register<BoxCollider>("BoxCollider");
    // The 2D body and its colliders come from Physics2D.h, while BoxCollider has a header of its
    // own. BoxCollider and BoxCollider2D are different classes under different names.
    ComponentFactory::Register<Rigidbody2D>("Rigidbody2D");
    ComponentFactory::Register<CircleCollider2D>("CircleCollider2D");
    ComponentFactory::Register<BoxCollider2D>("BoxCollider2D");
    ComponentFactory::Register<Rigidbody2D>("Rigidbody2D");
    ComponentFactory::Register<CircleCollider2D>("CircleCollider2D");
    ComponentFactory::Register<BoxCollider2D>("BoxCollider2D");

    // User interface.
    ComponentFactory::Register<Canvas>("Canvas");
    ComponentFactory::Register<CanvasGroup>("CanvasGroup");
    ComponentFactory::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentFactory::Register<RectMask2D>("RectMask2D");
    // Image and Text are the graphics that DrawList knows how to turn into items. Registering
    // another graphic type here makes it available by name, but it also needs a branch in UiItem
    // to appear on screen.
    ComponentFactory::Register<Image>("Image");
    ComponentFactory::Register<Text>("Text");
    ComponentFactory::Register<Button>("Button");
    ComponentFactory::Register<Slider>("Slider");
    ComponentFactory::Register<Toggle>("Toggle");
    ComponentFactory::Register<InputField>("InputField");
    ComponentFactory::Register<ScrollRect>("ScrollRect");
    ComponentFactory::Register<LayoutElement>("LayoutElement");
    ComponentFactory::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentFactory::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentFactory::Register<GridLayoutGroup>("GridLayoutGroup");
    // Both axes start Unconstrained, so a fitter changes no size until its data or a setter picks
    // a mode.
    ComponentFactory::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentFactory::Register<RecyclingListView>("RecyclingListView");
    ComponentFactory::Register<RecyclingCellView>("RecyclingCellView");

    // Animation, effects, sound and world renderers.
    ComponentFactory::Register<Animator>("Animator");
    // Easily confused with Animator above. The compiler does not check that a name belongs to its
    // class, so swapped strings would build without complaint.
    ComponentFactory::Register<Animation>("Animation");
    ComponentFactory::Register<ParticleSystem>("ParticleSystem");
    ComponentFactory::Register<TrailRenderer>("TrailRenderer");
    ComponentFactory::Register<AudioSource>("AudioSource");
    ComponentFactory::Register<AudioListener>("AudioListener");
    // Mesh and sprite renderers each have a matching branch in DrawList's WorldItem.
    ComponentFactory::Register<MeshRenderer>("MeshRenderer");
    ComponentFactory::Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
