/*
 * Builds snakes and their parts as object trees and registers the builders under template names.
 * BuildSnake creates the root first, then asks for most parts by name through Part, so whatever is
 * registered under a name at that moment is what the snake gets. The head is made before its
 * eating area, magnet, shield and sensors because they hang on it. Components found on the
 * finished parts are then linked to the snake and the head, and optional parts start inactive
 * until play turns them on.
 */
#include "arena/SnakeTemplates.h"

#include <string>

#include "arena/AI.h"
#include "arena/AICollection.h"
#include "arena/Piece.h"
#include "arena/Snake.h"
#include "arena/SnakeArrow.h"
#include "arena/SnakeHead.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

using engine::GameObject;

namespace {
// Drawing order of the head's layers: above piece 1 (at -1 and its glow at 0).
constexpr int kHeadSpriteOrder = 1;
// The glow lies over the head picture but under the face parts, so lighting it up leaves the eyes
// and mouth clear.
constexpr int kHeadGlowOrder = 2;
constexpr int kHeadFaceOrder = 3;
constexpr int kArrowOrder = 4;

engine::SpriteRenderer* AddSprite(GameObject& object, int order) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = order;
    return sprite;
}

engine::SpriteRenderer* ChildSprite(GameObject& parent, const char* name, int order, bool active = true) {
    GameObject* child = GameObject::Create(name, parent.transform());
    child->SetActive(active);
    return AddSprite(*child, order);
}

// The offset is local, so the marker follows the part's rotation and scale: on a part scaled to 2
// it lies 2 units ahead in the direction the part faces.
GameObject* Marker(GameObject& part) {
    GameObject* marker = GameObject::Create("Right", part.transform());
    marker->transform()->SetLocalPosition(glm::vec3(SnakeTemplates::MARKER_LENGTH, 0.0f, 0.0f));
    return marker;
}

// The AI's trigger, on the sensor layer when the scene has named it (the contact matrix then keeps
// sensors away from what they ignore).
void AddSensorTrigger(GameObject& sensor) {
    auto* trigger = sensor.AddComponent<engine::CircleCollider2D>(SnakeTemplates::SENSOR_RADIUS);
    trigger->SetIsTrigger(true);
    // A negative result means that no layer has this name; the sensor then keeps the layer it
    // already has.
    if (const int layer = engine::LayerMask::NameToLayer(AI::LAYER_SENSOR); layer >= 0) sensor.layer = layer;
}

// A part template under `parent`; a missing template is logged and replaced by an empty object.
GameObject* Part(const char* templateName, const char* objectName, GameObject& parent) {
    // glm::quat takes w first, so this is the identity rotation.
    GameObject* part = engine::Instantiate(templateName, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                           parent.transform());
    if (!part) {
        engine::Log::Error(std::string("snake template: part '") + templateName + "' is missing");
        part = GameObject::Create(objectName, parent.transform());
    }
    part->name = objectName;
    // Puts the part on its parent's origin whatever offset its template's root carries; an offset
    // that must survive belongs on a child, as with the arrow's picture.
    part->transform()->SetLocalPosition(glm::vec3(0.0f));
    return part;
}
}  // namespace

void SnakeTemplates::BuildHead(GameObject& head) {
    head.SetTag(GameConstant::TAG_HEAD);
    auto* h = head.AddComponent<SnakeHead>();
    auto* trigger = head.AddComponent<engine::CircleCollider2D>(HEAD_TRIGGER_RADIUS);
    trigger->SetIsTrigger(true);
    h->spriteRenderer = AddSprite(head, kHeadSpriteOrder);
    h->SetRightMarker(Marker(head));
    h->glow = ChildSprite(head, "Glow", kHeadGlowOrder);
    h->glow->color = engine::Color::White().WithAlpha(Snake::MIN_COLOR);
    h->eyes = ChildSprite(head, "Eyes", kHeadFaceOrder);
    h->mouth = ChildSprite(head, "Mouth", kHeadFaceOrder);
    // Hair, decoration and ears start hidden, and SetFaceSnake shows those the worn skin has. As
    // they are objects of their own, it switches the whole object and not just the renderer.
    h->hair = ChildSprite(head, "Hair", kHeadFaceOrder, false);
    h->objectOther = ChildSprite(head, "Decoration", kHeadFaceOrder, false);
    // The order matters: SetFaceSnake pairs ears with the skin's ear pictures by index, so picture
    // 0 goes to EarLeft and picture 1 to EarRight.
    h->ears = {ChildSprite(head, "EarLeft", kHeadFaceOrder, false),
               ChildSprite(head, "EarRight", kHeadFaceOrder, false)};
}

void SnakeTemplates::BuildPiece(GameObject& piece) {
    piece.SetTag(GameConstant::TAG_PLAYER);
    auto* p = piece.AddComponent<Piece>();
    auto* trigger = piece.AddComponent<engine::BoxCollider2D>(PIECE_TRIGGER_SIZE);
    trigger->SetIsTrigger(true);
    p->SetCollider(trigger);
    p->spriteRenderer = AddSprite(piece, 0);
    p->glow = ChildSprite(piece, "Glow", 1);
    p->glow->color = engine::Color::White().WithAlpha(Snake::MIN_COLOR);
    p->SetRightMarker(Marker(piece));
}

void SnakeTemplates::BuildArrow(GameObject& arrow) {
    arrow.AddComponent<SnakeArrow>();
    GameObject* picture = GameObject::Create("Picture", arrow.transform());
    // The picture sits on an offset child, so turning the arrow's root swings it round the centre:
    // at 0 degrees it is at (2.5, 0), at 90 degrees at (0, 2.5).
    picture->transform()->SetLocalPosition(glm::vec3(ARROW_OFFSET, 0.0f, 0.0f));
    AddSprite(*picture, kArrowOrder);
}

void SnakeTemplates::BuildEatArea(GameObject& area) {
    // Food is eaten by colliders tagged as a head or a magnet: the area counts as the head.
    area.SetTag(GameConstant::TAG_HEAD);
    auto* trigger = area.AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
    trigger->SetIsTrigger(true);
}

void SnakeTemplates::BuildMagnet(GameObject& magnet) {
    magnet.SetTag(GameConstant::TAG_MAGNET);
    auto* trigger = magnet.AddComponent<engine::CircleCollider2D>(MAGNET_RADIUS);
    trigger->SetIsTrigger(true);
    // Tag and trigger are already set, so activating the object is enough to start the pull.
    magnet.SetActive(false);
}

void SnakeTemplates::BuildShield(GameObject& shield) {
    // The bubble over the head tells the player they are safe while it is up.
    AddSprite(shield, kHeadFaceOrder + 1)->sprite = engine::SpriteCatalog::Get().Resolve(SHIELD_SPRITE);
    shield.transform()->SetLocalScale(glm::vec3(SHIELD_SCALE));
    shield.SetActive(false);
}

void SnakeTemplates::BuildSpawnEffect(GameObject& effect) {
    // No picture is assigned here, unlike the shield.
    AddSprite(effect, kHeadFaceOrder + 1);
    effect.SetActive(false);
}

void SnakeTemplates::BuildSuperStar(GameObject& sector) {
    // Food answers a magnet's trigger: the burst is a short, much wider magnet.
    sector.SetTag(GameConstant::TAG_MAGNET);
    auto* trigger = sector.AddComponent<engine::CircleCollider2D>(SUPER_STAR_RADIUS);
    trigger->SetIsTrigger(true);
    // A golden ring over the pulled area, so the player sees where the food comes from.
    GameObject* ring = GameObject::Create("Ring", sector.transform());
    engine::SpriteRenderer* picture = AddSprite(*ring, kHeadGlowOrder);
    picture->sprite = engine::SpriteCatalog::Get().Resolve(SUPER_STAR_SPRITE);
    picture->color = engine::Color(1.0f, 0.85f, 0.3f, 0.55f);
    const float across = picture->sprite.worldSize().x;
    // Scales the ring to the trigger's diameter, 2 * 20 = 40 units: a picture 5 units across gets
    // scale 8. A picture without width keeps its scale, which avoids a division by zero.
    if (across > 0.0f) ring->transform()->SetLocalScale(glm::vec3(2.0f * SUPER_STAR_RADIUS / across));
    sector.SetActive(false);
}

void SnakeTemplates::BuildSensor(GameObject& sensor) {
    sensor.AddComponent<AI>();
    AddSensorTrigger(sensor);
}

// Both kinds of snake are built the same way and differ only in the head's IsPlayer flag. The
// Snake component comes first because the head and the arrow point back to it.
void SnakeTemplates::BuildSnake(GameObject& root, bool player) {
    auto* snake = root.AddComponent<Snake>();
    root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);

    GameObject* headObject = Part(HEAD, "Head", root);
    SnakeHead* head = headObject->GetComponent<SnakeHead>();
    if (!head) {
        engine::Log::Error("snake template: the head template has no SnakeHead; adding a bare one");
        // A bare head has no sprite references; the skin code tests each slot before using it, so
        // such a snake still runs without a face.
        head = headObject->AddComponent<SnakeHead>();
    }
    head->IsPlayer = player;
    head->snakeParameters = snake;
    snake->snakeHead = head;

    snake->objectEatArea = Part(EAT_AREA, "EatArea", *headObject);
    snake->objectMagnet = Part(MAGNET, "Magnet", *headObject);
    snake->objectShield = Part(SHIELD, "Shield", *headObject);
    snake->superStarSector = Part(SUPER_STAR, "SuperStar", *headObject);

    GameObject* sensor = Part(SENSOR, "Sensor", *headObject);
    // A sensor template without an AI leaves both references unset; the snake and the head must
    // refer to the same AI.
    if (AI* ai = sensor->GetComponent<AI>()) {
        snake->aiModule = ai;
        head->aimodule = ai;
    }
    // The letter-collection AI has a sensor of its own, inactive until a Collection game chooses it
    // (both on one object would both hear every contact). In a Collection game the ordinary one waits
    // inactive instead: the snake's first frame shows the AI it chose.
    if (MainModel::sceneType == SceneType::Collection) sensor->SetActive(false);
    GameObject* collectionSensor = GameObject::Create("SensorCollection", headObject->transform());
    collectionSensor->SetActive(false);
    auto* collectionAi = collectionSensor->AddComponent<AICollection>();
    AddSensorTrigger(*collectionSensor);
    snake->aiCollectionModule = collectionAi;
    head->aiCollectModule = collectionAi;
    snake->SetContentAlphabet(GameObject::Create("Alphabet", headObject->transform()));

    // The arrow hangs on the root and not on the head: the player's head turns toward the arrow's
    // rotation, and as a child the arrow would turn along with it and move its own target.
    GameObject* arrowObject = Part(ARROW, "Arrow", root);
    if (auto* arrow = arrowObject->GetComponent<SnakeArrow>()) {
        arrow->snake = snake;
        arrow->snakeHead = head;
        snake->snakeArrow = arrow;
    }
    snake->SetSpawnEffect(Part(SPAWN_EFFECT, "SpawnEffect", root));
}

// BuildSnake looks its parts up when it runs, so the part names must be registered before a snake
// is built, or logged empty objects take their place.
void SnakeTemplates::RegisterDefaults() {
    engine::Templates::Register(SNAKE, [](GameObject& root) { BuildSnake(root, false); });
    engine::Templates::Register(SNAKE_PLAYER, [](GameObject& root) { BuildSnake(root, true); });
    engine::Templates::Register(HEAD, BuildHead);
    engine::Templates::Register(PIECE, BuildPiece);
    engine::Templates::Register(ARROW, BuildArrow);
    engine::Templates::Register(EAT_AREA, BuildEatArea);
    engine::Templates::Register(MAGNET, BuildMagnet);
    engine::Templates::Register(SHIELD, BuildShield);
    engine::Templates::Register(SPAWN_EFFECT, BuildSpawnEffect);
    engine::Templates::Register(SUPER_STAR, BuildSuperStar);
    engine::Templates::Register(SENSOR, BuildSensor);
}
