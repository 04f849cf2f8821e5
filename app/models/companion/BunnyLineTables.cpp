/*
 * Holds the bunny's lines as one constant object, built on first use and shared by its callers.
 * Consumers find a pool by id through BunnyLineBook::pool and then pass its tiers to
 * bunnyTiersFor; kaomoji and emoji go through bunnySetsFor in the same way. Position carries the
 * meaning: the place of a list inside its pool or group decides its tone, so lists cannot be
 * reordered freely. The inner lists of the story book are sequences whose parts only make sense in
 * the order written.
 */
#include "models/companion/BunnyLineBook.h"

// Every line the bunny can say, as one table: the pools and their tiers, the openers, closers,
// kaomoji and emoji, and the story book. Lines are lower case except the unhinged shouting, and
// no pool line is longer than 96 UTF-16 units.

namespace nolvex {

// The initialiser follows the field order of BunnyLineBook, and each pool needs all four tiers.
// The empty braces in theme pools such as "rain" hold the unfiltered place; without them the
// shouted lines would move into it. So "rain" gives 7 lines for both spicy and unfiltered (6 + 1 +
// 0) and 2 for unhinged (1 + 0 + 1). Pool ids must be unique, as the lookup stops at the first
// match. Neighbouring literals join, so a lost comma merges two lines and still compiles. {n} and
// {m} are stored as plain text, and not every line of "smug" or "long" has one.
const BunnyLineBook& bunnyLineBook() {
  static const BunnyLineBook book{
      // Pools: the long pools, the short pools, then the theme pools (no unfiltered lines).
      {
          {"idle",
           {{
               {
                   "i have a plan. it involves you finishing one small thing.",
                   "tiny evil bunny. enormous belief in you.",
                   "my henchmen are all paperclips. they are not very good.",
                   "the lair is tidy. the plan is ready. all it needs is you, doing one small "
                   "thing.",
                   "i drew a map of your day. it has one big red x on the next task.",
                   "gerald and i have been plotting. mostly gerald. he is very bendy about it.",
                   "i am not watching you work. i am supervising. very different. very evil.",
                   "small steps are still steps. even villains tiptoe.",
                   "today's scheme: one thing, then a stretch, then world domination. in that "
                   "order.",
                   "i polished my cape. it is extremely shiny. you may finish something now.",
                   "the council of bunnies sends its regards. and a gentle reminder.",
                   "i believe in you in the most sinister way possible.",
                   "every finished task is a brick in my evil castle. build, mortal, build.",
                   "i practised my evil laugh. it came out as a hiccup. we do not discuss it.",
                   "my plan has many steps. step one is always you, starting.",
                   "a tiny task is still a victory. i collect victories. it is a hobby.",
                   "you look like someone about to do something brilliant. prove me right.",
                   "i have hidden a snack in the lair. you may find it after one task.",
                   "the evil plan is patient. the evil plan is also watching the clock.",
                   "some villains want gold. i want your list a little shorter.",
                   "gerald tried to do your task for you. he is a paperclip. it went badly.",
                   "i have a cunning plan. it is the same plan as before. it is a good plan.",
                   "quiet lair, busy mind. perfect conditions for a little conquest.",
                   "i sharpened my pencil ominously. now you sharpen yours.",
                   "my whiskers tingle. that means a task is about to be finished.",
                   "one thing at a time. that is how empires are built. and sandwiches.",
                   "i left a note in the lair: 'the mortal is doing great.' it is signed 'me'.",
                   "pick the smallest thing on the list. crush it gently. repeat.",
                   "evil tip: a task you start is already half as scary.",
                   "i am humming the villain theme. it is mostly kazoo.",
                   "the plan is going so well that i am slightly suspicious of it.",
                   "i counted your tasks. i counted my carrots. we both have work to do.",
               },
               {
                   "i know what you have been avoiding. i know exactly which task.",
                   "my evil plan has one flaw: you keep not starting.",
                   "i could finish that task myself. i won't. but i could.",
                   "you are avoiding something. i can smell it. it smells like dread.",
                   "procrastination called. i told it you were busy. do not make me a liar.",
                   "that tab you just opened? not part of the plan.",
                   "i have seen snails with more urgency. lovely snails. very focused.",
                   "a villain's patience is legendary. mine is merely okay. chop chop.",
                   "bold of you to sit there looking at the list instead of doing it.",
                   "i am not mad. i am just plotting in your general direction.",
                   "the deadline is getting closer. it waved at me. it looked smug.",
                   "you call that focus? i call it a very slow blink.",
                   "darling, the task will not finish itself. i checked. twice.",
                   "my evil plan requires a hero who actually does things. audition now.",
                   "i have filed your excuses under 'fiction'. nice shelf, though.",
                   "you have the look of someone about to check their phone. don't.",
                   "somewhere a to-do list is being finished. sadly, not this one. yet.",
                   "stop polishing the plan and start the plan. that is my job.",
                   "i respect a dramatic pause. this one is getting long.",
                   "your future self sent a letter. it says 'please'. underlined.",
                   "i am tapping my tiny foot. you can hear it if you listen.",
                   "the list is staring at you. stare back. then do the first thing.",
                   "ambition: high. progress: pending. let us fix the second one.",
                   "i have a spreadsheet of your excuses. it has a chart now.",
                   "start it badly. villains fix things in the sequel.",
                   "even my henchman is more productive, and he is bent out of shape.",
                   "i can wait. i am immortal. your deadline is not.",
                   "i would sigh dramatically, but i am saving it for a special occasion.",
                   "a real villain never says 'later'. a real villain says 'now, mwahaha'.",
                   "you are one click away from greatness. not that click. the other one.",
               },
               {
                   "evil plan: you finish this shit. that is the whole plan.",
                   "ugh, mortals. get shit done.",
                   "holy hell, look at that list. pick one thing and kick its ass.",
                   "stop overthinking it, you beautiful disaster. just start the damn thing.",
                   "the plan is simple: you do the shit, i do the evil laugh.",
                   "i love you, but that task is not going to bloody do itself.",
                   "your list looks like a crime scene. let us clean up one body.",
                   "damn, you are capable. now prove it to the list.",
                   "less staring, more smashing. one task. go.",
                   "what the hell are we waiting for? a sign? this is the sign.",
                   "procrastination can kiss my fluffy ass. we work.",
                   "one shitty first step beats a perfect plan you never start.",
                   "the to-do list is talking trash about you. shut it up.",
                   "i believe in you so damn hard it is almost embarrassing.",
                   "you are the main character. main characters do the bloody task.",
                   "pick the scariest task and punch it right in its stupid face.",
                   "stop scrolling, you gorgeous goblin. we have shit to do.",
                   "i am a tiny furious cheerleader and i say get your ass moving.",
               },
               {
                   "i unplugged the sun. it was an accident. anyway, tasks.",
                   "I HAVE MADE A LIST OF MY ENEMIES. IT'S JUST 'MONDAY' FORTY TIMES.",
                   "I ATE A CRAYON FOR STRENGTH. IT WAS PURPLE. I AM UNSTOPPABLE. DO A TASK.",
                   "GERALD HAS BEEN PROMOTED TO GENERAL. HE IS STILL A PAPERCLIP. SALUTE HIM.",
                   "the walls are whispering your task list. the walls are very supportive.",
                   "I HAVE REPLACED ALL MY BLOOD WITH ESPRESSO. WHAT ARE WE CONQUERING.",
                   "i tried to fight the concept of tuesday. tuesday won. avenge me.",
                   "MY EARS ARE ANTENNAS. THEY ARE RECEIVING ONE SIGNAL: DO THE THING.",
                   "i licked a battery to feel alive. i feel very alive. your turn. tasks.",
                   "THE MOON OWES ME MONEY. ANYWAY, HOW IS YOUR LIST.",
                   "i have hidden seven carrots around the lair. one of them is a task.",
                   "I AM VIBRATING AT THE FREQUENCY OF PRODUCTIVITY. IT IS VERY LOUD.",
                   "i challenged a dust bunny to a duel. it was my cousin. awkward.",
                   "EVERY TASK YOU FINISH FEEDS A SMALL DRAGON. THE DRAGON IS HUNGRY.",
                   "i built a throne out of sticky notes. it is unstable. like me.",
                   "CHAOS IS A LADDER. THE LADDER IS YOUR TO-DO LIST. CLIMB IT.",
                   "i whispered your tasks to a houseplant. it started growing faster. rude.",
                   "I HAVE NO THOUGHTS, ONLY A CAPE, AND THE CAPE SAYS WORK.",
               },
           }}},
          {"done",
           {{
               {
                   "curses. you finished it. my plan is working perfectly.",
                   "another one falls. the council is taking notes.",
                   "task defeated. i am adding it to the trophy shelf.",
                   "a job well done. i will allow a small victory dance.",
                   "excellent. everything is proceeding exactly as i schemed.",
                   "you did it. i knew you would. i had a whole backup plan anyway.",
                   "one more brick in the evil castle. it is looking very grand.",
                   "that was very competent. i am almost suspicious.",
                   "gerald is applauding. it sounds like a tiny clink.",
                   "the list grows shorter. my grin grows wider.",
                   "done and dusted. i will dust my cape in celebration.",
                   "splendid work, mortal. the empire thanks you.",
                   "a tick on the list. music to my very big ears.",
                   "that task never saw you coming. neither did i. good job.",
                   "i wrote your name in the book of legends. in glitter pen.",
                   "mission complete. i am pretending i did most of it.",
                   "look at that. finished. i knew the plan was perfect.",
                   "victory! i am doing a very small, very evil twirl.",
               },
               {
                   "who gave you permission to be this competent?",
                   "fine. that was impressive. do not let it go to your head.",
                   "oh, look who is being productive. suspicious. i love it.",
                   "finally. i was about to send gerald after you.",
                   "competence looks good on you. wear it more often.",
                   "one down. don't get cocky. okay, a little cocky.",
                   "that task had a family, you know. anyway, next.",
                   "wow. an actual finished thing. mark the calendar.",
                   "i would clap, but my paws are busy scheming.",
                   "you are making my evil plan look easy. rude.",
               },
               {
                   "that task never stood a damn chance.",
                   "hell yes. that is how you do it.",
                   "boom. done. you absolute legend.",
                   "look at you go, you productive little shit.",
                   "damn, that was clean. do it again.",
                   "crushed it. the list is shaking in its damn boots.",
                   "fuck yeah. one less thing breathing down your neck.",
               },
               {
                   "i am doing evil zoomies, do not look.",
                   "TASK DESTROYED. I AM SCREAMING WITH JOY. THE NEIGHBOURS ARE CONCERNED.",
                   "I HAVE THROWN CONFETTI EVERYWHERE. SOME OF IT IS IN MY EARS.",
                   "YOU DID A THING AND NOW I MUST RUN THREE LAPS AROUND THE DESK.",
                   "the task is gone. i am wearing its checkbox as a tiny crown.",
               },
           }}},
          {"tap",
           {{
               {
                   "boop received. evil acknowledges.",
                   "oh! hello. you found my fluffy bit.",
                   "poke acknowledged. scheming resumed.",
                   "hi. yes. i am still here. plotting, mostly.",
                   "a gentle poke. the villain approves.",
                   "you rang, mortal?",
                   "careful. i am soft but i am also very evil.",
                   "that tickles. do not tell the council.",
                   "hello to you too. now, about that task...",
                   "boop. the plan is fine. thank you for checking.",
                   "you poked the overlord. the overlord is charmed.",
                   "mm? oh, it is you. hi, favourite henchperson.",
               },
               {
                   "rude. but hi.",
                   "excuse me. i was in the middle of a monologue.",
                   "do you poke all your villains like that?",
                   "paws off the genius, please.",
                   "yes, i am cute. no, that is not a strategy.",
                   "was that for luck? it will cost you one task.",
                   "i felt that. i will remember that.",
               },
               {
                   "hands off the merch, mortal.",
                   "what the hell was that for?",
                   "oi. personal space, you little gremlin.",
                   "poke me again and i swear i will motivate you.",
                   "damn, you have pointy fingers.",
               },
               {
                   "do not touch the gremlin. the gremlin has opinions.",
                   "YOU HAVE ACTIVATED THE BUNNY. THE BUNNY IS NOW AWAKE. FOREVER.",
                   "BEEP BOOP. I AM A ROBOT NOW. THAT POKE REBOOTED ME.",
                   "i have been poked. i am calling my lawyer. my lawyer is a carrot.",
               },
           }}},
          {"welcome",
           {{
               {
                   "ah. the mortal returns. i was not worried. i was plotting.",
                   "you came back. the lair felt very large without you.",
                   "welcome back, mortal. the plan waited for you.",
                   "there you are. i saved your seat. it is next to the evil map.",
                   "oh good, you're back. gerald was getting lonely.",
                   "the lair lights up when you return. literally. i flicked the switch.",
               },
               {
                   "i kept the throne warm. it is a rock. it is not warm.",
                   "took your time, didn't you? sit. scheme.",
                   "back already? i barely finished my dramatic sulk.",
               },
               {
                   "finally. the damn plan stalled without you.",
                   "hell, you were gone ages. let us get shit moving again.",
               },
               {
                   "YOU RETURNED. I FELT NOTHING. I FELT EVERYTHING. HELLO.",
                   "I COUNTED EVERY SECOND YOU WERE GONE. I LOST COUNT AT FOUR. WELCOME.",
               },
           }}},
          {"spam",
           {{
               {
                   "my dignity is leaving the building.",
                   "okay, okay, i am awake. very awake. too awake.",
                   "that is a lot of pokes for one small villain.",
                   "i am not a doorbell. i am a mastermind.",
                   "the council says you have reached your daily poke allowance.",
                   "please. the cape is wrinkling.",
               },
               {
                   "i have a limit and you have found it.",
                   "one more poke and i start charging rent.",
                   "you are poking a genius. the genius is fed up.",
               },
               {
                   "if you poke me one more damn time...",
                   "for fuck's sake, i am not a stress ball.",
               },
               {
                   "I AM A BUNNY NOT A BUTTON. I AM BOTH. STOP.",
                   "POKE ME AGAIN AND I BECOME A SMALL FLUFFY TORNADO.",
               },
           }}},
          {"streak",
           {{
               {
                   "{n} tasks down. the plan is accelerating.",
                   "{n} done. the empire expands.",
                   "{n} tasks! the council is thrilled and slightly scared.",
                   "{n} in a row. i am drafting a medal.",
                   "look at that. {n} tasks. i am beaming, evilly.",
                   "{n} tasks conquered. the map is turning our colour.",
               },
               {
                   "okay, {n} is just showing off now.",
                   "{n} already? who are you and what did you do with the mortal?",
                   "{n} tasks. fine, you are good. i said it. once.",
                   "{n} down and you are not even sweating. show-off.",
               },
               {
                   "{n} tasks. you are a goddamn machine.",
                   "{n} tasks done. damn, we are on fire.",
               },
               {
                   "{n} TASKS. I AM WEEPING. I AM ALSO LEVITATING. IT IS A LOT.",
                   "{n} TASKS AND COUNTING. I HAVE STOPPED COUNTING. I AM JUST SCREAMING.",
               },
           }}},
          {"morning",
           {{
               {
                   "coffee first. evil second. the order matters.",
                   "morning light is very flattering on a villain. and on you.",
                   "a fresh day. a fresh list. a fresh chance to be quietly evil.",
                   "good morning. the lair smells of toast and ambition.",
                   "the early bunny gets the carrot. the early mortal gets one small task.",
                   "the sun is up and so is the plan. shall we?",
                   "morning, mortal. i have already stretched my evil ears.",
                   "breakfast first. then the smallest task. then glory.",
                   "a new morning, a new chapter of the evil plan.",
                   "the dew is on the clover and the plan is on the table.",
               },
               {
                   "up already? suspicious. i like it.",
                   "morning. i already judged your list. it needs you.",
                   "rise and grind. or rise and gently scheme. your call.",
                   "the day is young and so are your excuses. skip them.",
                   "oh, you are up. the list noticed. it is nervous.",
               },
               {
                   "oh good, you are up. the damn plan needs you.",
                   "morning. coffee, then kick the day's ass.",
                   "fresh day, no bullshit. pick the first thing.",
               },
               {
                   "morning! i have already fought a pigeon. victory was mine.",
                   "I WOKE UP AT DAWN AND SCREAMED AT A SUNBEAM. IT SCREAMED BACK. GOOD DAY.",
                   "MORNING! MY EARS ARE INSIDE OUT. THAT MEANS IT IS A LUCKY DAY.",
               },
           }}},
          {"afternoon",
           {{
               {
                   "lunch is the secret weapon of every villain. eat.",
                   "the afternoon is long and full of small victories.",
                   "a snack and a task. the classic afternoon combo.",
                   "halfway through the day. the plan is still on track.",
                   "afternoon sun, afternoon scheme. both very warm.",
                   "stretch your paws. the afternoon plan begins.",
                   "the afternoon is when quiet villains do their best work.",
                   "tea time is a strategic pause. then back to conquest.",
               },
               {
                   "i can feel the slump creeping in. tell it no.",
                   "afternoon already? what did we do this morning? do not answer.",
                   "the afternoon is not a nap excuse. mostly.",
                   "afternoon check: are you working or just looking busy?",
               },
               {
                   "afternoon slump? fuck that. one small task.",
                   "afternoon. get your shit together, one small thing at a time.",
               },
               {
                   "i have hit the 3pm wall. i am a wall now. i love it.",
                   "THE AFTERNOON HAS LASTED A THOUSAND YEARS. I AM ANCIENT NOW. TASKS.",
               },
           }}},
          {"evening",
           {{
               {
                   "one more small victory before the cape comes off.",
                   "the evening is soft and the list is shorter. well done.",
                   "evening, mortal. time to tie up the loose threads.",
                   "the lair glows in the dusk. very dramatic. very cozy.",
                   "one last push, then feet up and evil tea.",
                   "evening plans: finish small, rest big.",
                   "dusk is the best light for a triumphant villain pose.",
               },
               {
                   "finish one thing. then you may leave my lair.",
                   "evening already? the day ran off without asking.",
                   "finish strong or finish cozy. either way, finish.",
                   "it is evening. the excuses get tired too.",
               },
               {
                   "the day is nearly dead. finish something before it does.",
                   "evening. wrap this shit up and go rest.",
               },
               {
                   "THE SUN IS DYING. IT IS VERY DRAMATIC. I LOVE IT. TASK.",
                   "THE STARS ARE COMING OUT. I HAVE ASKED THEM FOR HELP. THEY SAID NO.",
               },
           }}},
          {"night",
           {{
               {
                   "go to bed, mortal. that is an evil order.",
                   "it is late. the evil plan can wait until morning.",
                   "the moon is up. so are you. one of you should sleep.",
                   "nighttime is for dreams of conquest. go have some.",
                   "late night villainy is bad for the complexion. bed.",
                   "tomorrow you will be sharper. tonight, rest.",
                   "the lair is quiet. the list will keep. go to sleep.",
                   "even the council of bunnies has gone to bed.",
                   "a tired mortal makes tired plans. sleep, then scheme.",
                   "close the laptop. the stars will guard the list.",
                   "i will keep watch. you go dream of finished tasks.",
                   "night, mortal. the plan loves a well-rested hero.",
               },
               {
                   "nothing good gets finished at 2am. plenty gets regretted.",
                   "still up? suspicious. go to bed before i make it an order.",
                   "it is very late. your tasks are asleep. join them.",
                   "midnight productivity is a myth. like unicorns. go to bed.",
                   "this is not the hour for heroics. this is the hour for pillows.",
               },
               {
                   "sleep, you glorious insomniac. i am telling you as a friend.",
                   "it is late as hell. close this and sleep, you stubborn gremlin.",
                   "bed. now. the damn list will still be here tomorrow.",
               },
               {
                   "THE NIGHT IS MINE. ALSO I AM TIRED. ALSO MINE.",
                   "I HAVE BECOME NOCTURNAL. I CAN SEE IN THE DARK. I SEE YOU NEED SLEEP.",
                   "it is the witching hour. i am witching. you are sleeping. deal?",
               },
           }}},
          {"bored",
           {{
               {
                   "hello? the overlord is bored.",
                   "it is very quiet in the lair. suspiciously quiet.",
                   "i counted the dust motes. there are forty-two. i am bored.",
                   "gerald and i are playing i spy. he only spies paper.",
                   "the evil plan is waiting. the evil plan is tapping its foot.",
                   "i have twiddled my whiskers. both of them. twice.",
                   "nothing is happening. i might have to cause a small, harmless chaos.",
                   "is this a stealth mission? very stealthy. too stealthy.",
                   "the plan would like to be moved along, please.",
                   "i reorganised the lair. it looks the same. i am bored.",
                   "the silence is golden. i would prefer ticked boxes.",
                   "the clock is ticking louder than you are working.",
               },
               {
                   "if you are scrolling right now, i will know. i always know.",
                   "you went quiet. are you plotting without me? rude.",
                   "if boredom were a task, we would be done by now.",
                   "i am bored enough to do your tasks. almost.",
                   "pick something. anything. i am begging. villainously.",
               },
               {
                   "it is dead quiet. i hate it. do something, damn it.",
                   "it is so damn quiet i can hear my fur grow.",
               },
               {
                   "I HAVE BEEN ALONE WITH MY THOUGHTS. THE THOUGHTS ARE LOUD.",
                   "I HAVE BEEN STARING AT THE WALL. THE WALL BLINKED FIRST. I WIN.",
               },
           }}},
          {"progress",
           {{
               {
                   "tasks defeated today: {n}. my plan is going splendidly.",
                   "{n} tasks done today. the plan is blooming.",
                   "today's tally: {n}. the council is very pleased.",
                   "{n} finished so far. i have updated the evil map.",
                   "progress report: {n} tasks. all according to plan.",
               },
               {
                   "the numbers are in. {n}. i am pretending to be annoyed.",
                   "{n} done today. not bad. not bad at all. keep going.",
                   "{n} tasks today. i am grudgingly impressed.",
               },
               {
                   "tasks flattened today: {n}. damn efficient, for a mortal.",
                   "{n} tasks today. hell yes, keep that shit going.",
               },
               {
                   "my count says {n}. my count is also on fire. emotional day.",
                   "TODAY'S SCORE IS {n}. I HAVE TATTOOED IT ON MY EAR. IN MARKER.",
               },
           }}},
          {"monday",
           {{
               {
                   "monday. my oldest nemesis. we meet again.",
                   "a new week. a new evil plan. small steps, mortal.",
                   "monday is just a fresh page with a grumpy name.",
                   "monday plan: one thing, then another. that is all.",
               },
               {
                   "happy monday. i said it with my most sarcastic face.",
                   "monday again? it keeps happening. suspicious.",
                   "monday came back. nobody invited it.",
               },
               {
                   "fucking monday. okay. we go anyway.",
                   "monday can go to hell. but first, one task.",
               },
               {
                   "monday is a crime and i am filing charges.",
                   "I SENT MONDAY A STRONGLY WORDED LETTER. IT CAME BACK AS TUESDAY.",
               },
           }}},
          {"greetMorning",
           {{
               {
                   "good morning. the evil plan begins. small start?",
                   "rise, mortal. the day is ripe for gentle conquest.",
                   "morning! my lair is ready. my coffee is not. both are your fault.",
               },
               {
                   "morning. i have already judged you. you passed. barely.",
               },
               {
                   "morning, you glorious idiot. let us get shit done.",
               },
               {
                   "GOOD MORNING. I HAVE BEEN UP SINCE FOUR. THIS IS FINE. TASKS.",
               },
           }}},
          {"greetAfternoon",
           {{
               {
                   "afternoon. the plan is going well. i have decided so.",
                   "ah, you return mid-conquest. how is the day treating you?",
                   "good afternoon. the slump is coming. i have a plan. it is a stretch.",
               },
               {
                   "afternoon. at least pretend to be productive. i am watching.",
               },
               {
                   "afternoon. hope you did not fuck around all morning.",
               },
               {
                   "AFTERNOON! THE SUN IS A BIG LAMP. I RESPECT IT. HI.",
               },
           }}},
          {"greetEvening",
           {{
               {
                   "evening. wrapping up soon? the plan has a finale.",
                   "good evening, mortal. one more small victory?",
                   "the sun sets. the villain stretches. hello.",
               },
               {
                   "evening already? the day fled. let us use what is left.",
               },
               {
                   "evening. damn, the day went fast. one last task?",
               },
               {
                   "EVENING. THE SKY IS ON FIRE. SO AM I, EMOTIONALLY. HELLO.",
               },
           }}},
          {"greetNight",
           {{
               {
                   "oh. still up? the night is for evil. also for sleep.",
                   "a late visit. the overlord is drowsy but receiving guests.",
                   "the lair is dim, the cape is crumpled, the bunny is yawning. hello.",
               },
               {
                   "it is dark and you are here. suspicious. welcome.",
               },
               {
                   "hell, it is late. hi. go to bed soon, you glorious insomniac.",
               },
               {
                   "THE NIGHT IS MY DOMAIN. I AM NOT AWAKE. I AM A FEELING. HI.",
               },
           }}},
          {"tapNight",
           {{
               {
                   "mm? still up? the overlord is trying to sleep.",
                   "you woke the overlord. the overlord is gently furious.",
                   "shhh. the moon is listening.",
                   "one does not poke a sleepy villain. one lets them rest.",
               },
               {
                   "it is the middle of the night. i am nocturnal and even i am tired.",
                   "you woke me for a poke? the audacity at this hour.",
               },
               {
                   "seriously? at this hour? fuck, i was mid-dream about world domination.",
               },
               {
                   "i WAS ASLEEP. NOW I AM A SPOOKY LITTLE FEELING. GO TO BED.",
               },
           }}},
          {"first",
           {{
               {
                   "first blood of the day. the plan begins.",
                   "one down. the evil plan is officially in motion.",
                   "the first domino falls. i love dominoes. they are so tidy.",
               },
               {
                   "one task. do not stop now, i am just starting to enjoy this.",
                   "ah. so you are capable. noted. adding to my files.",
               },
               {
                   "first one down. keep fucking going.",
               },
               {
                   "FIRST BLOOD. WAIT, THAT SOUNDS BAD. FIRST CHECKMARK. YES.",
               },
           }}},
          {"midweek",
           {{
               {
                   "middle of the week. the bit where the plot thickens.",
                   "midweek check-in: we are still standing. barely. elegantly.",
                   "the week is a hill. we are near the top. probably.",
               },
               {
                   "midweek. the heroes are tired. this is when villains shine.",
                   "nobody writes songs about wednesdays. we could be the first.",
               },
               {
                   "midweek slump? hell no. midweek scheme.",
               },
               {
                   "the week is half over and so is my patience. let us go.",
               },
           }}},
          {"friday",
           {{
               {
                   "it is friday. even villains get a little giddy.",
                   "friday. finish one thing and the weekend will remember you kindly.",
                   "friday plan: wrap up, tidy up, clock off. evilly.",
               },
               {
                   "friday energy detected. powering up the evil dance.",
                   "the weekend is visible from here. do not get distracted. okay, a little.",
               },
               {
                   "friday, baby. let us close this shit out.",
               },
               {
                   "friday. the leash is off. the list better run.",
               },
           }}},
          {"weekend",
           {{
               {
                   "weekend mode. the evil plan is just \"rest a bit\". approved.",
                   "working on the weekend? i will allow it, but only small things.",
                   "it is the weekend. the council of bunnies has declared a nap holiday.",
               },
               {
                   "weekend villainy: low effort, high comfort.",
                   "a weekend task done is worth two on monday. that is evil maths.",
               },
               {
                   "it is the weekend, damn it. one thing, then we chill.",
               },
               {
                   "weekend rules: do one thing, then do absolutely nothing, loudly.",
               },
           }}},
          {"smug",
           {{
               {
                   "{n} done. i taught you everything you know.",
                   "look at us. {n} tasks. the empire is thriving.",
                   "i am taking full credit for today. you can have the next one.",
                   "i would like to thank the academy, gerald, and you. mostly me.",
               },
               {
                   "{n} done and i did not lift a paw. that is called leadership.",
                   "we are on a streak. i am insufferable about it. you are welcome.",
               },
               {
                   "{n} done. we are absolute legends and i will not shut up about it.",
               },
               {
                   "{n} tasks deep. i am drunk on power. and water. mostly water.",
               },
           }}},
          {"sulky",
           {{
               {
                   "oh. you are back. i was not waiting. i was... guarding.",
                   "it has been quiet. too quiet. i rearranged nothing out of spite.",
                   "i am not sulking. i am resting my evil face.",
                   "fine. i will entertain myself. look, a dust particle. riveting.",
               },
               {
                   "i have been ignored for ages. i am drafting a strongly worded squeak.",
                   "the silence is deafening. and i have very big ears.",
               },
               {
                   "hello? anyone? i am talking to a damn wall over here.",
               },
               {
                   "ignore me again and i am chewing a cable. not really. but think about it.",
               },
           }}},
          {"long",
           {{
               {
                   "{m} minutes in. stand up, stretch, then come back to be evil with me.",
                   "you have been at this {m} minutes. water. now. it is part of the plan.",
                   "{m} minutes. your shoulders are up by your ears. drop them. villain's orders.",
                   "long sitting detected. a two minute walk is a legal break in my empire.",
               },
               {
                   "{m} minutes straight. impressive. now blink. you forgot to blink.",
                   "even evil masterminds stretch. {m} minutes is long enough.",
               },
               {
                   "{m} minutes on that chair. get up before it fuses to you, damn.",
               },
               {
                   "{m} minutes. your spine is filing a complaint. stand up, legend.",
               },
           }}},
          {"rain",
           {{
               {
                   "rain on my lair. very villain-y. i approve.",
                   "thunder is my favourite henchman. also loud.",
                   "the rain does all the dramatic work for me. i just stand here looking ominous.",
                   "rainy day. best evil-plotting weather. second-best is any other weather.",
                   "listen to the rain. it is applauding your focus.",
                   "a storm outside, a storm inside. mine is just the sort that makes tea.",
               },
               {
                   "perfect weather to stay in and finish things. no excuses. the rain agrees.",
               },
               {},
               {
                   "THE SKY IS CRYING. I AM CRYING. THE PLAN IS CRYING. IT IS SO COOL.",
               },
           }}},
          {"fire",
           {{
               {
                   "a fireplace is just a tiny evil bonfire. cozy, though.",
                   "embers: my favourite decorations. they hiss at my enemies.",
                   "warm fire, warm tea, cold calculation. the villain special.",
                   "i am considering a very small, very cozy inferno. of productivity.",
                   "the fire crackles. that is the sound of a plan coming together.",
               },
               {
                   "do not stare into the fire for too long. that is how procrastination starts.",
               },
               {},
               {
                   "FIRE! LOVELY, TERRIFYING FIRE. I AM VERY WARM AND SLIGHTLY UNHINGED.",
               },
           }}},
          {"snow",
           {{
               {
                   "snow: nature making everything look innocent. perfect cover for schemes.",
                   "cold outside, warm lair. it is my best look.",
                   "each snowflake is unique, like each of your unfinished tasks.",
                   "the world has gone quiet. ideal for plotting. or napping. same thing.",
               },
               {
                   "a snow day is just a deadline in disguise. get moving.",
               },
               {},
               {
                   "SNOW! IT IS COLD! I AM A GOBLIN OF WINTER! HELLO!",
               },
           }}},
          {"water",
           {{
               {
                   "the koi are my loyal henchfish. they are very good at gliding.",
                   "water is calming. unlike deadlines. do both at once.",
                   "a pond is just a very wet lair. i approve.",
                   "ripples in the water: the sound of a plan thickening.",
                   "the fish know something. they will not say what.",
               },
               {
                   "the fish are judging your pace. gently. but they are.",
               },
               {},
               {
                   "THE FISH TOLD ME EVERYTHING. I AM NOT AT LIBERTY TO SAY. IT WAS BAD.",
               },
           }}},
          {"sweet",
           {{
               {
                   "a candy-coloured lair. the evilest cute place on earth.",
                   "sprinkles are just tiny evil confetti.",
                   "sweet on the outside, scheming on the inside. my signature.",
                   "marshmallow clouds: very soft, very suspicious.",
                   "pastel is just villainy that went to charm school.",
               },
               {
                   "do not let the sugar fool you. i am a villain wearing bows.",
               },
               {},
               {
                   "SUGAR RUSH. SUGAR RUSH. I AM A SMALL SPARKLY WRECKING BALL.",
               },
           }}},
          {"space",
           {{
               {
                   "space: the biggest lair of all. i would like to buy it.",
                   "stars: tiny distant spotlights for my evil monologues.",
                   "somewhere out there, a planet is doing its tasks. be like that planet.",
                   "cosmic villainy is just good time management on a big scale.",
               },
               {
                   "the universe is vast. your deadline is not. focus.",
               },
               {},
               {
                   "I AM A SPACE BUNNY. I HAVE NO CHILL. I HAVE A VERY SMALL HELMET.",
               },
           }}},
          {"blossom",
           {{
               {
                   "falling petals make every villain look tragic. i look amazing.",
                   "a gentle breeze, a gentle plot. the best kind.",
                   "flowers: nature's own confetti for finished tasks.",
                   "sunny meadow, shady schemes. my brand.",
               },
               {
                   "pretty scenery is not an excuse to look at the scenery. work.",
               },
               {},
               {
                   "PETALS EVERYWHERE. I FEEL LIKE THE VILLAIN IN A MOVIE ABOUT FEELINGS.",
               },
           }}},
          {"cafe",
           {{
               {
                   "lo-fi beats to plot world domination to.",
                   "a cozy cafe is the perfect secret lair. nobody suspects the cappuccino.",
                   "the bean is mightier than the sword. i am a bunny. i have neither.",
                   "late-night cafe energy: soft music, hard deadlines.",
               },
               {
                   "you are not studying. you are vibing. i can tell. finish the thing.",
               },
               {},
               {
                   "COFFEE. I HAVE HAD COFFEE. I CAN SEE SOUNDS. TASKS.",
               },
           }}},
          {"forest",
           {{
               {
                   "trees: silent henchmen. loyal. no opinions.",
                   "a mist-covered forest is the best villain entrance. i am just sitting here.",
                   "fireflies are tiny rented spotlights for my evil entrances.",
                   "the forest knows my plans. it does not tell. it is a very good forest.",
               },
               {
                   "the forest is peaceful. your deadline is not. the forest does not care.",
               },
               {},
               {
                   "THE TREES ARE WHISPERING. THEY SAID DO THE TASK. I DO NOT DOUBT THEM.",
               },
           }}},
          {"meadow",
           {{
               {
                   "my meadow. my rules. rule one: finish the thing.",
                   "the dandelions bow when i walk by. they have no choice. wind.",
                   "cream paper skies, sage hills: the perfect lair for a very small tyrant.",
                   "welcome to my domain. mind the clover. it is loyal.",
                   "i am the monarch of this meadow and also the entire staff.",
               },
               {
                   "a pretty meadow does not do your tasks for you. i have checked.",
               },
               {},
               {
                   "THIS MEADOW IS MINE. THE CLOVER KNOWS. THE CLOVER HAS SEEN THINGS.",
               },
           }}},
      },
      // Openers and closers, by tier.
      {{
          {
              "ahem.",
              "listen,",
              "psst,",
              "mortal,",
              "behold:",
              "fun fact:",
              "scheming update:",
              "mwahaha.",
              "heh heh.",
              "dramatic pause...",
              "in my villain voice:",
              "ominously:",
              "hmm.",
              "news from the lair:",
              "my sources say",
              "plot update:",
              "gather round,",
              "quietly,",
          },
          {
              "oh, mortal,",
              "tragic.",
              "darling,",
              "cute.",
              "sigh.",
              "a word, mortal:",
              "do not make me say it twice:",
              "plot twist:",
              "allow me to be dramatic:",
              "not to be sinister, but",
              "respectfully,",
              "let the record show:",
          },
          {
              "holy shit,",
              "damn,",
              "okay what the hell,",
              "listen up, you glorious idiot,",
              "goddammit,",
              "ffs,",
              "bloody hell,",
              "oh for fuck's sake,",
              "shit,",
          },
          {
              "AAAAA.",
              "BEHOLD, CHAOS:",
              "evil goblin thought:",
              "no thoughts, only villainy:",
              "screaming,",
              "villain breaking news:",
              "the gremlin has spoken:",
          },
      }},
      {{
          {
              "mwahaha.",
              "heh heh.",
              "villain's honour.",
              "evil, but cozy.",
              "that is all.",
              "carry on.",
              "(dramatic cape flourish)",
              "...the plot continues.",
              "the council approves.",
              "bunny out.",
              "mwah.",
              "as foretold.",
          },
          {
              "i said what i said.",
              "don't test me.",
              "try me.",
              "mark my words.",
              "that's a threat. a friendly one.",
              "dramatic exit.",
              "gasp.",
              "you've been warned.",
              "cry about it.",
              "the audacity.",
              "scandalous.",
          },
          {
              "no bullshit.",
              "hell yes.",
              "damn straight.",
              "now move your ass.",
              "that's the damn plan.",
              "goddamn villain.",
              "you're welcome.",
              "shit is about to get productive.",
          },
          {
              "rawr.",
              "chaos reigns.",
              "evil laughter intensifies.",
              "gremlin out.",
              "AAAAA.",
              "the void agrees.",
              "bow before the bunny.",
              "mwahaha. MWAHAHA.",
          },
      }},
      // Kaomoji sets 1, 2 and 3.
      {{
          {
              "ʕ•ᴥ•ʔ",
              "(¬‿¬)",
              "ψ(｀∇´)ψ",
              "(｀∀´)Ψ",
              "(≖‿≖)",
              "(•̀ᴗ•́)و",
              "(¬_¬)",
          },
          {
              "(¬_¬)",
              "( ͡° ͜ʖ ͡°)",
              "(≖_≖)",
              "(ಠ_ಠ)",
              "┐(￣ヘ￣)┌",
              "(¬‿¬)",
              "ψ(｀∇´)ψ",
          },
          {
              "(╯°□°)╯︵ ┻━┻",
              "ヽ(`Д´)ﾉ",
              "(ﾉಥ益ಥ)ﾉ",
              "(⊙_⊙)",
              "щ(ಠ益ಠщ)",
              "ψ(｀皿´)ψ",
          },
      }},
      // Emoji sets A, B, C and the celebration set, as lower-case hexadecimal code points.
      {{
          {
              "1f608",
              "1f60f",
              "1f9d0",
              "1f3ad",
              "1f52e",
              "2728",
              "1f407",
          },
          {
              "1f60e",
              "1f644",
              "1f60f",
              "1f480",
              "1f9d0",
              "1f923",
          },
          {
              "1f47f",
              "1f480",
              "1f92a",
              "1f92c",
              "1f92f",
              "1f525",
              "1f4a5",
          },
      }},
      {
          "1f973",
          "1f44f",
          "1f4af",
          "1f608",
          "1f60e",
          "1f525",
          "1f3ad",
      },
      // The story book: twenty serials, then twenty-five riddles and jokes.
      {
          {
              "operation inbox, part one: i have infiltrated your emails.",
              "operation inbox, part two: there are so many. why are there so many.",
              "operation inbox, part three: i have archived one newsletter. the empire grows.",
              "operation inbox, finale: you answer the rest. i will supervise from this pillow.",
          },
          {
              "i hired a henchman today. a paperclip named gerald.",
              "gerald update: he is holding three sheets of paper together. promising.",
              "gerald update: gerald has been bent into a tiny sword. he is unstoppable now.",
              "gerald update: gerald fell behind the desk. we do not speak of gerald.",
          },
          {
              "i am building a moat around the lair.",
              "moat update: it is a bowl of water. it is a very small moat.",
              "moat complete. a single goldfish guards it now. his name is admiral.",
          },
          {
              "i have decided to learn the ancient art of the evil monologue.",
              "monologue practice: i got to 'at last, mortal' and forgot the rest.",
              "i have written it on a sticky note. the monologue is now one sticky note long.",
          },
          {
              "i challenged procrastination to a duel at dawn.",
              "it did not show up. it said it would come \"later\". classic procrastination.",
              "i win by forfeit. the trophy is your next task. go get it.",
          },
          {
              "the council of bunnies has called an emergency meeting.",
              "the agenda: snacks, world domination, snacks.",
              "the meeting overran. we argued about which snacks for an hour.",
              "the vote is in. world domination is postponed. snacks approved.",
          },
          {
              "i ordered a secret weapon online.",
              "the secret weapon arrived. it is a very large spoon.",
              "i do not know what the spoon does yet. it looks menacing, though.",
          },
          {
              "today i will train gerald in the art of stealth.",
              "gerald hid in a stack of papers. i cannot find him.",
              "it has been an hour. gerald has achieved perfect stealth. i miss him.",
          },
          {
              "i tried to hypnotise the printer.",
              "the printer blinked its orange light at me. i think it is working.",
              "the printer printed one page that says 'error'. it has chosen violence.",
          },
          {
              "i am writing my memoirs. chapter one: the carrot years.",
              "chapter two: the rise of the lair. it is mostly about cushions.",
              "chapter three: you. you are the best chapter. do not tell the others.",
          },
          {
              "i found a map to legendary treasure behind the sofa.",
              "i followed the map. it led to the fridge.",
              "the treasure was cheese. i accept this outcome.",
          },
          {
              "i have started a villain book club. first book: 'how to finish things'.",
              "nobody in the book club has read the book. we discussed the cover.",
              "the book club has voted to finish one task each. including you.",
          },
          {
              "i am teaching the houseplant to be evil.",
              "lesson one: loom. the houseplant looms beautifully.",
              "lesson two: cackle. the houseplant refuses. it has boundaries.",
          },
          {
              "i tried to build a robot army.",
              "the first robot is a toaster with googly eyes.",
              "the robot army has one soldier and it makes toast. i am keeping it.",
          },
          {
              "gerald has a girlfriend now. she is a rubber band.",
              "gerald and the rubber band are inseparable. literally. they are tangled.",
              "i have untangled them. gerald says it is fine. he is too proud to cry.",
          },
          {
              "i am running for mayor of the desk.",
              "campaign promise: fewer crumbs, more finished tasks.",
              "election results: i won. the only other candidate was a stapler.",
          },
          {
              "i tried meditation to become a calmer villain.",
              "i sat still for nine seconds. i have never felt so powerful.",
              "enlightenment achieved. the answer is: do the next small thing.",
          },
          {
              "i challenged the clock to a staring contest.",
              "the clock does not blink. it is cheating. it has no eyes.",
              "i conceded. the clock is now my rival. it keeps moving. i hate it.",
          },
          {
              "a pigeon landed on the windowsill and looked at me.",
              "i think the pigeon is a spy from the rival lair.",
              "i offered the pigeon a crumb. we are allies now. the rival lair is doomed.",
          },
          {
              "i am planning a heist. the target: the last cookie.",
              "the heist went perfectly. except someone already ate the cookie.",
              "i am investigating. all clues point to me. case closed.",
          },
          {
              "knock knock.",
              "it is your deadline. it has been knocking for a while.",
          },
          {
              "why did the bunny cross the road?",
              "to get away from monday. it did not work. monday is everywhere.",
          },
          {
              "fun fact: bunnies can see almost all the way around them.",
              "which is how i know you just opened another tab.",
          },
          {
              "what is a villain's favourite kind of list?",
              "a finished one. mwahaha.",
          },
          {
              "why did the to-do list go to therapy?",
              "it had too many unresolved issues.",
          },
          {
              "how does a bunny stay productive?",
              "one hop at a time. then a nap. then another hop.",
          },
          {
              "what do you call a task that is done?",
              "history. beautiful, quiet history.",
          },
          {
              "riddle: the more you put it off, the bigger it grows. what is it?",
              "your inbox. and also your dread.",
          },
          {
              "why do villains love checklists?",
              "because every tick sounds like an evil laugh.",
          },
          {
              "what did the calendar say to the deadline?",
              "your days are numbered.",
          },
          {
              "riddle: i have hands but cannot help with your tasks. what am i?",
              "a clock. useless. judgemental.",
          },
          {
              "why did gerald the paperclip get promoted?",
              "he kept everything together under pressure.",
          },
          {
              "how many villains does it take to change a lightbulb?",
              "none. we prefer the dark. very dramatic.",
          },
          {
              "what did the coffee say to the mortal?",
              "you mocha me very happy. now work.",
          },
          {
              "why was the snooze button arrested?",
              "for stealing five minutes. many, many times.",
          },
          {
              "riddle: what gets smaller every time you take something off it?",
              "your to-do list. go on, try it.",
          },
          {
              "why do bunnies make terrible liars?",
              "our ears give everything away. like right now. i am proud of you.",
          },
          {
              "what do you call a procrastinating bunny?",
              "a hop-eless case. not you, though. you are hop-ful.",
          },
          {
              "what is the evil plan's favourite exercise?",
              "crunches. deadline crunches.",
          },
          {
              "why did the task cross the list?",
              "because you finally did it.",
          },
          {
              "what does a villain order at a cafe?",
              "a double espresso of pure ambition. and a muffin.",
          },
          {
              "riddle: you can't see it, but it is always behind you. what is it?",
              "yesterday's unfinished task. turn around. it's fine.",
          },
          {
              "why did the villain bring a ladder to work?",
              "to reach the next level of productivity.",
          },
          {
              "what do you call a nap that takes three hours?",
              "a strategic retreat.",
          },
          {
              "how does a bunny keep its lair so tidy?",
              "it stores everything in its cheeks. wait, that is hamsters.",
          },
      },
  };
  // The object is a function-local static, so the language builds it once even when threads race
  // for the first call, and the reference stays good until the program's statics are destroyed.
  // Pointers that pool() returns from this book last equally long. It is shared and const, so a
  // caller that wants to fill in a placeholder or shuffle lines works on its own copy. Codes may
  // sit in two emoji sets: "1f480" is in B and C, so the joined unfiltered list of 13 entries
  // holds it twice.
  return book;
}

}  // namespace nolvex
